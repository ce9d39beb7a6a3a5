// The view-models of the addresses, notifications and chat screens against a
// scripted shop that counts what the client asks and refuses on request:
// deletions that reload their list or keep the row, the "seen" call of a
// notifications visit, and the chat's composer (what it sends, what it keeps,
// when the list is asked to scroll to the bottom).
#include "features/account/addresses_model.h"
#include "features/account/notifications_model.h"
#include "features/chat/chat_model.h"
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::CannedResponse;
using shop::test::RecordedRequest;
using shop::test::ScriptedShop;

namespace {

// What a sign-in needs from the shop besides the account's own lists.
void scriptSignIn(ScriptedShop &shop, int unreadNotifications = 0)
{
    const QByteArray user = QByteArrayLiteral(R"({"name":"Ольга","email":"olga@example.com","unread_notifications":)")
        + QByteArray::number(unreadNotifications) + '}';
    shop.on("POST", "/auth/login", 200, R"({"token":"tok-account","user":)" + user + '}');
    shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
    shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
    shop.on("GET", "/orders", 200, R"({"data":[],"meta":{"current_page":1,"last_page":1,"total":0}})");
}

void signIn(AppScope &scope)
{
    QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
    await(scope.session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));
    QVERIFY(scope.session()->signedIn());
}

QStringList headings(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(QStringLiteral("heading")).toString();
    return out;
}

const QByteArray twoAddresses = R"({"data":[
  {"id":1,"formatted":"Москва, ул. Садовая, д. 12","label":"Дом","is_default":true},
  {"id":2,"formatted":"Москва, Лесная ул., д. 5","label":null,"is_default":false}]})";
const QByteArray twoRecipients = R"({"data":[
  {"id":5,"name":"Ольга","phone":"+7 900 000-00-01","is_default":true},
  {"id":6,"name":"Мария","phone":"+7 900 000-00-02","is_default":false}]})";

} // namespace

class AccountModelsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { TokenStorage::forgetKnown(); }

    // An agreed deletion reloads its list (the old rows stay on screen until
    // the new list is in) and the other list is left alone; a refused one
    // answers with the shop's message, keeps the row and reloads nothing.
    void deletionsReloadOrKeepTheRow()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        scriptSignIn(shop);
        bool addressGone = false;
        shop.on("GET", "/addresses", [&addressGone](const RecordedRequest &) {
            return CannedResponse::json(200, addressGone ? QByteArray(R"({"data":[{"id":1,"formatted":"Москва, ул. Садовая, д. 12","label":"Дом","is_default":true}]})")
                                                         : twoAddresses);
        });
        shop.on("GET", "/recipients", 200, twoRecipients);
        shop.on("DELETE", "/addresses/2", [&addressGone](const RecordedRequest &) {
            addressGone = true;
            return CannedResponse::json(200, R"({"message":"Удалено."})");
        });
        shop.on("DELETE", "/recipients/6", 422, R"({"message":"Получатель указан в заказе в пути."})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        signIn(scope);

        AddressesModel model(&scope);
        QTRY_VERIFY(!model.addressesLoading() && !model.recipientsLoading());
        QCOMPARE(headings(model.addresses()), (QStringList{QStringLiteral("Дом"), QStringLiteral("Москва, Лесная ул., д. 5")}));
        QCOMPARE(model.addresses().at(0).toMap().value(QStringLiteral("isDefault")).toBool(), true);
        QCOMPARE(headings(model.recipients()), (QStringList{QStringLiteral("Ольга"), QStringLiteral("Мария")}));
        QCOMPARE(shop.count("GET /addresses"), 1);
        QCOMPARE(shop.count("GET /recipients"), 1);

        QSignalSpy addressChanges(&model, &AddressesModel::addressesChanged);
        await(model.deleteAddress(2));
        QCOMPARE(shop.count("DELETE /addresses/2"), 1);
        // The reload has started; what was shown stays meanwhile.
        QVERIFY(model.busy());
        QVERIFY(!model.addressesLoading());
        QCOMPARE(model.addresses().size(), 2);
        QTRY_COMPARE(model.addresses().size(), 1);
        QVERIFY(addressChanges.size() >= 2);
        QCOMPARE(shop.count("GET /addresses"), 2);
        QCOMPARE(shop.count("GET /recipients"), 1);

        // A refusal reaches the caller with the shop's text.
        bool refused = false;
        try {
            await(model.deleteRecipient(6));
        } catch (const ApiException &e) {
            refused = true;
            QCOMPARE(e.message(), QStringLiteral("Получатель указан в заказе в пути."));
        }
        QVERIFY(refused);
        QTest::qWait(60);
        QCOMPARE(shop.count("GET /recipients"), 1);
        QCOMPARE(headings(model.recipients()), (QStringList{QStringLiteral("Ольга"), QStringLiteral("Мария")}));
        QVERIFY(!model.recipientsFailed());
    }

    // The two blocks load and fail on their own: a failing address list
    // shows its error while the recipients show; its retry brings the list,
    // and deleting the last address leaves the empty list (the hint).
    void blocksFailAndRecoverApart()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        scriptSignIn(shop);
        shop.on("GET", "/addresses", 500, R"({"message":"Адреса недоступны"})");
        shop.on("GET", "/recipients", 200, twoRecipients);
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        signIn(scope);

        AddressesModel model(&scope);
        QTRY_VERIFY(model.addressesFailed());
        QCOMPARE(model.addressesError(), QStringLiteral("Адреса недоступны"));
        QTRY_COMPARE(model.recipients().size(), 2);
        QVERIFY(!model.recipientsFailed());

        bool gone = false;
        shop.on("GET", "/addresses", [&gone](const RecordedRequest &) {
            return CannedResponse::json(200, gone ? QByteArray(R"({"data":[]})")
                                                  : QByteArray(R"({"data":[{"id":3,"formatted":"Тверь, ул. Новая, д. 1","is_default":true}]})"));
        });
        shop.on("DELETE", "/addresses/3", [&gone](const RecordedRequest &) {
            gone = true;
            return CannedResponse::json(200, "{}");
        });
        model.retryAddresses();
        QTRY_VERIFY(!model.addressesFailed() && !model.busy());
        // Without a label the address is the heading, shown once.
        const QVariantMap only = model.addresses().value(0).toMap();
        QCOMPARE(only.value(QStringLiteral("heading")).toString(), QStringLiteral("Тверь, ул. Новая, д. 1"));
        QCOMPARE(only.value(QStringLiteral("detail")).toString(), QString());

        await(model.deleteAddress(3));
        QTRY_VERIFY(!model.busy());
        QVERIFY(model.addresses().isEmpty());
        QVERIFY(!model.addressesLoading() && !model.addressesFailed());
    }

    // Opening the screen sends "seen" once and reloads the profile, so the
    // unread badges drop; the list is fetched once for the visit and again
    // on the next one. A guest's screen asks nothing.
    void notificationsMarkedSeenOncePerVisit()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        scriptSignIn(shop, 2);
        // An unread notification about an order that also carries a web
        // address, and a read one without an icon.
        const Json list = {{"data", Json::array({{{"id", 1}, {"icon", "🚚"}, {"title", "Заказ №7 в пути"}, {"order_id", 7},
                                                  {"url", "https://shop.example/o/7"}, {"is_read", false},
                                                  {"created_at", "2026-03-05T09:07:00Z"}},
                                                 {{"id", 2}, {"title", "Скидки недели"}, {"is_read", true}}})},
                           {"unread", 1}};
        shop.on("GET", "/notifications", 200, QByteArray::fromStdString(list.dump()));
        shop.on("POST", "/notifications/seen", 200, R"({"unread":0})");
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com","unread_notifications":0}})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        {
            NotificationsModel guest(&scope);
            QVERIFY(!guest.signedIn());
            QTRY_VERIFY(!guest.showsLoading());
            QVERIFY(!guest.seenSent());
            QTest::qWait(60);
        }
        QCOMPARE(shop.count("POST /notifications/seen"), 0);
        QCOMPARE(shop.count("GET /notifications"), 0);

        signIn(scope);
        QCOMPARE(scope.session()->me()->unreadNotifications, 2);
        {
            NotificationsModel visit(&scope);
            QVERIFY(visit.seenSent());
            QTRY_VERIFY(visit.hasContent());
            const QVariantList items = visit.items();
            QCOMPARE(items.size(), 2);
            const QVariantMap first = items[0].toMap();
            QCOMPARE(first.value(QStringLiteral("unread")).toBool(), true);
            QCOMPARE(first.value(QStringLiteral("route")).toString(), QStringLiteral("/orders/7"));
            QCOMPARE(items[1].toMap().value(QStringLiteral("icon")).toString(), QStringLiteral("🔔"));
            QTRY_COMPARE(scope.session()->me()->unreadNotifications, 0);
            QCOMPARE(shop.count("POST /notifications/seen"), 1);
            // The list the shopper is looking at is not fetched again.
            QTest::qWait(60);
            QCOMPARE(shop.count("GET /notifications"), 1);
            QVERIFY(visit.hasContent());
        }
        NotificationsModel next(&scope);
        QTRY_COMPARE(shop.count("GET /notifications"), 2);
        QTRY_COMPARE(shop.count("POST /notifications/seen"), 2);
    }

    // A "seen" the shop refuses shows nothing and changes nothing: the list
    // keeps its unread marks, the badges their counts.
    void failedSeenIsQuiet()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        scriptSignIn(shop, 1);
        shop.on("GET", "/notifications", 200, R"({"data":[{"id":1,"title":"Новое","is_read":false}],"unread":1})");
        shop.on("POST", "/notifications/seen", 503, R"({"message":"Недоступно"})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        signIn(scope);

        NotificationsModel model(&scope);
        QTRY_VERIFY(model.hasContent());
        QTRY_COMPARE(shop.count("POST /notifications/seen"), 1);
        QTest::qWait(60);
        QVERIFY(!model.showsError());
        QVERIFY(model.items().value(0).toMap().value(QStringLiteral("unread")).toBool());
        QCOMPARE(scope.session()->me()->unreadNotifications, 1);
        QCOMPARE(shop.count("GET /auth/me"), 0);
    }

    // The composer: a one-character text is not sent, two characters are; a
    // second press while one is on its way sends nothing; a sent text leaves
    // the composer and asks for the bottom; a refused one stays, with the
    // shop's message for the toast. Bubbles group by sender.
    void composerSendsKeepsAndScrolls()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        scriptSignIn(shop);
        shop.on("GET", "/chat", [](const RecordedRequest &request) {
            const QByteArray all = R"({"data":[
              {"id":1,"mine":true,"body":"Здравствуйте"},
              {"id":2,"mine":false,"author_name":null,"body":"Добрый день!"},
              {"id":3,"mine":false,"author_name":"Анна","body":"Чем помочь?"}],"last_id":3,"title":"Лавка"})";
            return CannedResponse::json(200, request.query.isEmpty() ? all : QByteArray(R"({"data":[],"last_id":3})"));
        });
        int posted = 0;
        shop.on("POST", "/chat", [&posted](const RecordedRequest &request) {
            ++posted;
            const Json body = Json::parse(request.body.toStdString(), nullptr, false);
            if (body.value("body", std::string()) == "<b>сбой</b>")
                return CannedResponse::json(422, R"({"message":"Сообщение не отправлено.","errors":{"body":["Сообщение не отправлено."]}})");
            const Json answer = {{"data", {{"id", 10 + posted}, {"mine", true}, {"body", body.value("body", std::string())}}}};
            return CannedResponse::json(201, QByteArray::fromStdString(answer.dump()));
        });
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl(), 60000)); // no poll gets in the way
        signIn(scope);

        ChatModel model(&scope);
        QSignalSpy toBottom(&model, &ChatModel::toBottomRequested);
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(model.title(), QStringLiteral("Лавка"));
        QVERIFY(toBottom.size() >= 1); // the first load scrolls to the newest message
        ChatMessagesModel *rows = model.messages();
        QCOMPARE(rows->count(), 3);
        auto role = [rows](int row, int role) { return rows->data(rows->index(row), role); };
        QCOMPARE(role(0, ChatMessagesModel::StartsGroupRole).toBool(), true);
        QCOMPARE(role(1, ChatMessagesModel::StartsGroupRole).toBool(), true);
        QCOMPARE(role(2, ChatMessagesModel::StartsGroupRole).toBool(), false);
        QCOMPARE(role(1, ChatMessagesModel::AuthorRole).toString(), QStringLiteral("Магазин"));

        // One character after trimming: nothing is sent, the text stays.
        model.setDraft(QStringLiteral("  ы \n"));
        QVERIFY(!model.canSend());
        ActionResult ignored = await(model.sendDraft());
        QVERIFY(!ignored.ok);
        QVERIFY(ignored.message.isEmpty());
        QCOMPARE(model.draft(), QStringLiteral("  ы \n"));
        QCOMPARE(shop.count("POST /chat"), 0);

        // Two characters are sent; a second press meanwhile is not.
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        toBottom.clear();
        model.setDraft(QStringLiteral(" ок "));
        QVERIFY(model.canSend());
        QCoro::Task<ActionResult> first = model.sendDraft();
        QVERIFY(model.sending());
        QVERIFY(!model.canSend());
        ActionResult second = await(model.sendDraft());
        QVERIFY(!second.ok && second.message.isEmpty());
        ActionResult sent = await(std::move(first));
        QVERIFY(sent.ok);
        QCOMPARE(shop.count("POST /chat"), 1);
        QCOMPARE(test::jsonText(shop.requestsFor("POST /chat").constFirst().body), QStringLiteral(R"({"body":"ок"})"));
        QVERIFY(!model.sending());
        QCOMPARE(model.draft(), QString());
        QVERIFY(toBottom.size() >= 1);
        // One row appended, nothing rebuilt; the shopper's message after the
        // shop's starts a group.
        QCOMPARE(rows->count(), 4);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 3);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(role(3, ChatMessagesModel::StartsGroupRole).toBool(), true);

        // A refused send keeps the text and answers with the shop's message.
        toBottom.clear();
        model.setDraft(QStringLiteral("<b>сбой</b>"));
        ActionResult refused = await(model.sendDraft());
        QVERIFY(!refused.ok);
        QCOMPARE(refused.message, QStringLiteral("Сообщение не отправлено."));
        QCOMPARE(model.draft(), QStringLiteral("<b>сбой</b>"));
        QCOMPARE(rows->count(), 4);
        QCOMPARE(toBottom.size(), 0);
        QVERIFY(!model.sending());
        QVERIFY(model.canSend());
    }
};

QTEST_GUILESS_MAIN(AccountModelsTest)
#include "account_models_test.moc"
