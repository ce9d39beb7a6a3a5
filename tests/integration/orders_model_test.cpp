// The view-models of the order list, the order page and the review sheet
// against the demo shop signed in as its demo shopper (current orders and
// history, an order's panels, paying, switching the payment method, a
// review from its first refusal to the item shown as reviewed), and against
// a scripted shop where the shop must refuse or where the test must see what
// was sent.
#include "features/orders/order_model.h"
#include "features/orders/orders_model.h"
#include "features/orders/review_model.h"
#include "providers/app_scope.h"
#include "demo_server.h"
#include "state_fixture.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::ScriptedShop;

namespace {

const QString demoEmail = QStringLiteral("demo@example.com");
const QString demoPassword = QStringLiteral("demo12345");

// Stands in for the system's browser: QDesktopServices hands it every
// address the client opens, so no browser starts on the test machine.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser()
    {
        for (const QString &scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~Browser() override
    {
        for (const QString &scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }

private:
    static QStringList schemes() { return {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("javascript")}; }
};

QStringList rowKeys(const RowListModel *model)
{
    QStringList out;
    for (const QVariantMap &row : model->rows())
        out << row.value("key").toString();
    return out;
}

QStringList reviewStates(const RowListModel *items)
{
    QStringList out;
    for (const QVariantMap &row : items->rows())
        out << row.value("review").toString();
    return out;
}

QStringList labels(const QVariantList &lines, const char *field = "label")
{
    QStringList out;
    for (const QVariant &line : lines)
        out << line.toMap().value(field).toString();
    return out;
}

// An order of a scripted shop that may be paid and whose method may change.
const QByteArray scriptedOrder = R"({"data":{"id":7,"status":{"label":"Оформлен","color":"indigo","step":0,"steps":["Оформлен","Получен"]},
  "payment_method":{"value":"card","label":"Картой онлайн"},"payment_status":{"value":"pending","label":"Ждёт оплаты","color":"amber"},
  "delivery_method":{"value":"courier","label":"Курьером"},"goods_total":1000,"discount_amount":100,"applied_promo_code":"SALE",
  "bonus_spent":50,"delivery_cost":0,"total":850,"can_pay":true,"can_change":true,"can_review":true,"reviewed_product_ids":[],
  "items":[{"product_id":3,"name":"Чайник","slug":"chajnik","price":1000,"quantity":1}],
  "events":[{"status":"Оформлен","at":"2024-03-05T06:07:00Z"},{"status":"Ждёт оплаты","comment":"Оплатите онлайн"}]}})";

} // namespace

class OrdersModelTest : public QObject {
    Q_OBJECT

private slots:
    void init() { TokenStorage::forgetKnown(); }

    void listShowsCurrentOrdersThenHistoryAndFollowsTheShopper()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        OrdersModel model(&scope);
        // A guest: the sign-in prompt, nothing loading, no rows.
        QVERIFY(!model.signedIn());
        QVERIFY(!model.showsLoading() && !model.showsError() && !model.showsEmpty() && !model.hasContent());
        QCOMPARE(model.rows()->count(), 0);

        await(scope.session()->login(demoEmail, demoPassword), 30000);
        QVERIFY(model.signedIn());
        QTRY_VERIFY_WITH_TIMEOUT(model.hasContent(), 15000);
        // The demo shopper's five orders, newest first: two under way, three done.
        QCOMPARE(rowKeys(model.rows()), (QStringList{"heading:current", "order:5", "order:4", "heading:history", "order:3",
                                                     "order:2", "order:1"}));
        const QList<QVariantMap> &rows = model.rows()->rows();
        QCOMPARE(rows.at(0).value("title").toString(), QStringLiteral("Сейчас"));
        QCOMPARE(rows.at(3).value("title").toString(), QStringLiteral("История"));
        const QVariantMap newest = rows.at(1);
        QCOMPARE(newest.value("kind").toString(), QStringLiteral("order"));
        QCOMPARE(newest.value("statusLabel").toString(), QStringLiteral("Оформлен"));
        QCOMPARE(newest.value("photos").toList().size(), 4);
        QCOMPARE(newest.value("more").toString(), QStringLiteral("+2"));
        QVERIFY(newest.value("line").toString().contains(QStringLiteral(" · Курьером · Ждёт оплаты")));

        // A pull keeps the cards (and their delegates) until the answer is in.
        QSignalSpy removed(model.rows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);
        model.refresh();
        QVERIFY(model.busy());
        QVERIFY(model.hasContent());
        QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 15000);
        QVERIFY(model.hasContent());
        QCOMPARE(removed.size(), 0);
        QCOMPARE(reset.size(), 0);

        // Signing out leaves nothing of the shopper's orders.
        await(scope.session()->logout(), 30000);
        QVERIFY(!model.signedIn());
        QTRY_COMPARE(model.rows()->count(), 0);
        QVERIFY(!model.hasContent());
    }

    void orderPagePaysAndSwitchesThePaymentMethod()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        await(scope.session()->login(demoEmail, demoPassword), 30000);

        OrderModel model(&scope);
        model.setOrderId(5);
        QCOMPARE(model.title(), QStringLiteral("Заказ №5"));
        QVERIFY(model.showsLoading());
        QTRY_VERIFY_WITH_TIMEOUT(model.hasContent(), 15000);
        QCOMPARE(model.statusLabel(), QStringLiteral("Оформлен"));
        QCOMPARE(labels(model.steps(), "name"), (QStringList{"Оформлен", "Собирается", "В пути", "Получен"}));
        QVERIFY(model.steps().at(0).toMap().value("reached").toBool());
        QVERIFY(!model.steps().at(1).toMap().value("reached").toBool());
        QVERIFY(model.showsPayment() && model.canPay() && model.canChange());
        QCOMPARE(model.paymentLabel(), QStringLiteral("Картой онлайн"));
        QCOMPARE(model.items()->count(), 6);
        QCOMPARE(reviewStates(model.items()), QStringList(6, QStringLiteral("none"))); // not delivered yet
        QCOMPARE(labels(model.amounts()).constFirst(), QStringLiteral("Товары"));
        QCOMPARE(labels(model.amounts()).constLast(), QStringLiteral("Итого"));
        QVERIFY(model.amounts().constLast().toMap().value("strong").toBool());
        QCOMPARE(model.contactName(), QStringLiteral("Алексей Демин"));
        QCOMPARE(labels(model.events(), "status"), QStringList{"Оформлен"});

        // Paying opens the shop's payment page in the browser.
        Browser browser;
        await(model.payNow());
        QCOMPARE(browser.opened.size(), 1);
        QVERIFY2(browser.opened.constFirst().toString().startsWith(server.baseUrl().toString() + QStringLiteral("/pay/")),
                 qPrintable(browser.opened.constFirst().toString()));
        QVERIFY(!model.paying());

        // The methods come fresh from the shop, the order's own one selected.
        await(model.fetchPaymentMethods());
        QStringList selected;
        for (const QVariant &m : model.paymentMethods()) {
            if (m.toMap().value("selected").toBool())
                selected << m.toMap().value("code").toString();
        }
        QCOMPARE(labels(model.paymentMethods(), "code"), (QStringList{"card", "sbp", "cash"}));
        QCOMPARE(selected, QStringList{"card"});

        // Switching to payment on delivery reloads the order and the list.
        OrdersModel list(&scope);
        QTRY_VERIFY_WITH_TIMEOUT(list.hasContent(), 15000);
        QSignalSpy switched(&model, &OrderModel::paymentSwitched);
        await(model.switchTo(QStringLiteral("cash")));
        QCOMPARE(switched.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(model.paymentLabel(), QStringLiteral("При получении"), 15000);
        QVERIFY(!model.canPay());
        QTRY_VERIFY_WITH_TIMEOUT(!list.busy(), 15000);
        QCOMPARE(list.rows()->rows().at(1).value("line").toString().section(QStringLiteral(" · "), -1),
                 QStringLiteral("Оплата при получении"));
        // The history now starts with the change.
        QVERIFY(model.events().constFirst().toMap().value("comment").toString().contains(QStringLiteral("При получении")));
    }

    void reviewGoesFromRefusalToTheItemShownReviewed()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        await(scope.session()->login(demoEmail, demoPassword), 30000);

        // The first order was delivered: the kettle may be reviewed, the
        // mugs were reviewed already.
        OrderModel order(&scope);
        order.setOrderId(1);
        QTRY_VERIFY_WITH_TIMEOUT(order.hasContent(), 15000);
        QCOMPARE(reviewStates(order.items()), (QStringList{"open", "sent"}));
        const QVariantMap kettle = order.items()->rows().constFirst();

        ReviewModel review(&scope);
        review.setSlug(kettle.value("slug").toString());
        QCOMPARE(review.rating(), 5);
        QCOMPARE(review.ratingWord(), QStringLiteral("Отлично"));
        review.setRating(2);
        QCOMPARE(review.ratingWord(), QStringLiteral("Плохо"));

        // Without the consent nothing is sent.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(review.sendNow(QStringLiteral("Хороший чайник, кипятит быстро"), {}, {})));
        QCOMPARE(review.consentError(), QStringLiteral("Для публикации отзыва с вашим именем нужно согласие."));
        QCOMPARE(review.errors().size(), 1);

        // The shop's own check of the text shows under the review field.
        review.setConsent(true);
        QVERIFY_THROWS_EXCEPTION(ApiException, await(review.sendNow(QStringLiteral("Коротко"), {}, {})));
        QCOMPARE(review.bodyError(), QStringLiteral("Напишите отзыв — хотя бы 10 символов."));
        QVERIFY(review.consentError().isEmpty());
        QVERIFY(!review.sending());

        await(review.sendNow(QStringLiteral("Хороший чайник, кипятит быстро"), QStringLiteral("Тихий"), QString()));
        QVERIFY(review.errors().isEmpty());
        QVERIFY(!review.sending());

        // The page shows the item reviewed at once, and so does the reloaded order.
        order.reviewSent(kettle.value("productId").toLongLong());
        QCOMPARE(reviewStates(order.items()), (QStringList{"sent", "sent"}));
        QTRY_VERIFY_WITH_TIMEOUT(!order.busy(), 15000);
        QCOMPARE(reviewStates(order.items()), (QStringList{"sent", "sent"}));
        OrderModel fresh(&scope);
        fresh.setOrderId(1);
        QVERIFY(fresh.hasContent());
        QCOMPARE(reviewStates(fresh.items()), (QStringList{"sent", "sent"}));
    }

    void missingOrForeignOrderShowsTheShopsMessage()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        // A new shopper, who owns none of the demo shopper's orders.
        const QString email = QStringLiteral("orders-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        await(scope.session()->registerAccount(email, false, QStringLiteral("Ирина"), QStringLiteral("пароль-12345"), std::nullopt),
              30000);
        QVERIFY(scope.session()->signedIn());

        for (const qint64 id : {qint64(1), qint64(999), qint64(0)}) {
            OrderModel model(&scope);
            model.setOrderId(id);
            QTRY_VERIFY_WITH_TIMEOUT(model.showsError(), 15000);
            QCOMPARE(model.errorText(), QStringLiteral("Заказ не найден."));
            QVERIFY(!model.hasContent());
            QVERIFY(model.items()->rows().isEmpty());
        }

        OrdersModel list(&scope);
        QTRY_VERIFY_WITH_TIMEOUT(list.showsEmpty(), 15000);
        QCOMPARE(list.rows()->count(), 0);
    }

    void refusalsLeaveThePageAsItWas()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/orders/7", 200, scriptedOrder);
        shop.on("POST", "/orders/7/pay", 422, R"({"message":"Этот заказ нельзя оплатить онлайн."})");
        shop.on("POST", "/orders/7/payment", 422, R"({"message":"Способ оплаты этого заказа уже не изменить."})");
        shop.on("GET", "/checkout", 500, R"({"message":"Сервер устал."})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        // An order is an account's: the page asks for it once signed in.
        shop.on("POST", "/auth/login", 200, R"({"token":"tok-o","user":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        await(scope.session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));

        OrderModel model(&scope);
        model.setOrderId(7);
        QTRY_VERIFY(model.hasContent());
        // The amounts with the promo code, bonus points and free delivery.
        QCOMPARE(labels(model.amounts()), (QStringList{"Товары", "Скидка (SALE)", "Баллами", "Доставка", "Итого"}));
        QCOMPARE(labels(model.amounts(), "value"),
                 (QStringList{"1\u00a0000\u00a0₽", "\u2212100\u00a0₽", "\u221250\u00a0₽", "бесплатно", "850\u00a0₽"}));
        QCOMPARE(model.amounts().at(1).toMap().value("accent").toBool(), true);
        // The history, latest first; an event without a time shows none.
        QCOMPARE(labels(model.events(), "status"), (QStringList{"Ждёт оплаты", "Оформлен"}));
        QCOMPARE(model.events().at(0).toMap().value("when").toString(), QString());
        QVERIFY(!model.events().at(1).toMap().value("when").toString().isEmpty());

        Browser browser;
        QSignalSpy paying(&model, &OrderModel::payingChanged);
        try {
            await(model.payNow());
            QFAIL("a refused payment must fail");
        } catch (const ApiException &e) {
            QCOMPARE(e.message(), QStringLiteral("Этот заказ нельзя оплатить онлайн."));
        }
        QCOMPARE(paying.size(), 2); // busy, then not
        QVERIFY(!model.paying());
        QVERIFY(browser.opened.isEmpty());

        // An answer without an address opens nothing; one that is not a web
        // address is refused by the opener.
        shop.on("POST", "/orders/7/pay", 200, R"({"payment_url":null})");
        await(model.payNow());
        shop.on("POST", "/orders/7/pay", 200, "{\"payment_url\":\"javascript:alert(1)\"}");
        await(model.payNow());
        QVERIFY(browser.opened.isEmpty());
        shop.on("POST", "/orders/7/pay", 200, "{\"payment_url\":\"https://pay.example/p/7\"}");
        await(model.payNow());
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://pay.example/p/7"))});

        // The methods cannot be loaded: no sheet, nothing kept.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(model.fetchPaymentMethods()));
        QVERIFY(model.paymentMethods().isEmpty());

        // The current method (or none) sends nothing; a refused switch
        // leaves the order as it was.
        QSignalSpy switched(&model, &OrderModel::paymentSwitched);
        await(model.switchTo(QStringLiteral("card")));
        await(model.switchTo(QString()));
        QCOMPARE(shop.count("POST /orders/7/payment"), 0);
        QVERIFY_THROWS_EXCEPTION(ApiException, await(model.switchTo(QStringLiteral("sbp"))));
        QCOMPARE(shop.count("POST /orders/7/payment"), 1);
        QCOMPARE(test::jsonText(shop.requestsFor("POST /orders/7/payment").constFirst().body), QStringLiteral(R"({"payment_method":"sbp"})"));
        QCOMPARE(switched.size(), 0);
        QVERIFY(model.hasContent());
        QCOMPARE(model.paymentLabel(), QStringLiteral("Картой онлайн"));
        QCOMPARE(shop.count("GET /orders/7"), 1);
    }

    // An order is an account's: a guest's page asks the shop for nothing,
    // a sign-in fetches it once, and a session the shop ends is not followed
    // by requests for nobody.
    void orderPageAsksOnlyForTheSignedIn()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/orders/7", 200, scriptedOrder);
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        OrderModel model(&scope);
        model.setOrderId(7);
        QTest::qWait(1000);
        QVERIFY(!model.signedIn());
        QVERIFY(!model.showsLoading() && !model.showsError() && !model.hasContent());
        QCOMPARE(shop.count("GET /orders/7"), 0);

        shop.on("POST", "/auth/login", 200, R"({"token":"tok-o","user":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        await(scope.session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(shop.count("GET /orders/7"), 1);

        // The token is refused on the next reload: the session ends, and the
        // page stops asking.
        shop.on("GET", "/orders/7", 401, R"({"message":"Нужно войти заново."})");
        model.refresh();
        QTRY_VERIFY(!scope.session()->signedIn());
        QTRY_VERIFY(!model.signedIn());
        QTest::qWait(1500); // retries of a refused load would come within this
        QCOMPARE(shop.count("GET /orders/7"), 2);
        QVERIFY(!model.hasContent() && !model.showsError());
    }

    void reviewSendsTrimmedTextsAndKeepsThemOnARefusal()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("POST", "/catalog/products/chajnik/reviews", 503, R"({"message":"Отзывы сейчас не принимаются."})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        ReviewModel review(&scope);
        review.setSlug(QStringLiteral("chajnik"));
        review.setRating(3);
        review.setConsent(true);
        // A refusal without field errors shows its message under the text.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(review.sendNow(QStringLiteral("  Кипятит быстро и тихо  "), QStringLiteral("   "), QString())));
        QCOMPARE(review.bodyError(), QStringLiteral("Отзывы сейчас не принимаются."));
        QVERIFY(!review.sending());
        const QList<test::RecordedRequest> sent = shop.requestsFor("POST /catalog/products/chajnik/reviews");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(test::jsonText(sent.constFirst().body),
                 QStringLiteral(R"({"rating":3,"body":"Кипятит быстро и тихо","advantages":null,"disadvantages":null,"consent":true})"));

        // Field errors go under their fields; the next attempt clears them first.
        shop.on("POST", "/catalog/products/chajnik/reviews", 422,
                R"({"message":"Проверьте поля.","errors":{"advantages":["Не длиннее 1000 символов."]}})");
        QSignalSpy errors(&review, &ReviewModel::errorsChanged);
        QVERIFY_THROWS_EXCEPTION(ApiException, await(review.sendNow(QStringLiteral("Кипятит быстро"), QStringLiteral("Очень"), QString())));
        QCOMPARE(errors.size(), 2); // cleared, then the new ones
        QCOMPARE(review.advantagesError(), QStringLiteral("Не длиннее 1000 символов."));
        QVERIFY(review.bodyError().isEmpty());

        // Unticking the consent: only its message remains, nothing is sent.
        review.setConsent(false);
        QVERIFY_THROWS_EXCEPTION(ApiException, await(review.sendNow(QStringLiteral("Кипятит быстро"), {}, {})));
        QCOMPARE(review.errors(), (QVariantMap{{"consent", "Для публикации отзыва с вашим именем нужно согласие."}}));
        QCOMPARE(shop.count("POST /catalog/products/chajnik/reviews"), 2);
    }
};

QTEST_MAIN(OrdersModelTest)
#include "orders_model_test.moc"
