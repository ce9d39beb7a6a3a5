// Writes whose answer is lost after the shop got them: the chat and the
// favourites read the shop back and show what it holds, and nothing is sent a
// second time. Against the demo shop behind a relay that drops the answer, and
// against a scripted shop for what the demo shop cannot be made to do (lose a
// message it never stored, fail the read-back).
#include "counting_proxy.h"
#include "data/auth_repository.h"
#include "data/cart_repository.h"
#include "demo_server.h"
#include "providers/app_scope.h"
#include "providers/chat_notifier.h"
#include "providers/favorites_notifier.h"
#include "state_fixture.h"

#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::CannedResponse;
using shop::test::RecordedRequest;
using shop::test::ScriptedShop;

namespace {

const QString demoEmail = QStringLiteral("demo@example.com");
const QString demoPassword = QStringLiteral("demo12345");

// The demo shop behind a relay that can drop the answer of a request.
struct RelayedShop {
    test::DemoServer server;
    CountingProxy relay{server.port()};
    bool ok = server.isRunning() && relay.listen(0);
    QUrl apiUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(relay.port())); }
    qsizetype count(const QString &request) const { return relay.requests().count(request); }
};

struct SignedInOnRelay {
    RelayedShop shop;
    test::StateFixture fixture;
    AppScope scope{fixture.config(shop.apiUrl(), 60000)};
};

int mineWithBody(const QList<ChatMessage> &messages, const QString &body)
{
    return int(std::count_if(messages.cbegin(), messages.cend(),
                             [&](const ChatMessage &m) { return m.mine && m.body == body; }));
}

// One product of the home page that is (wanted) or is not a favourite in the shop.
std::int64_t productWhoseFavouriteIs(AppScope &scope, bool wanted)
{
    const QList<std::int64_t> shopIds = await(scope.cartRepository().favorites()).ids;
    const HomeData home = await(scope.catalogLoaders().home->future());
    for (const Rail &rail : home.rails)
        for (const ProductCard &card : rail.products)
            if (shopIds.contains(card.id) == wanted)
                return card.id;
    return 0;
}

} // namespace

class StateLostAnswersTest : public QObject {
    Q_OBJECT
private slots:
    void init() { TokenStorage::forgetKnown(); }

    // The shop stores the message and its answer is dropped: the chat finds
    // it in the conversation and shows it once, and the shop holds it once.
    void aChatMessageWhoseAnswerIsLostIsFoundInTheConversation()
    {
        SignedInOnRelay client;
        QVERIFY2(client.shop.ok, qPrintable(client.shop.server.errorText()));
        QTRY_COMPARE(client.scope.session()->phase(), SessionNotifier::Guest);
        await(client.scope.session()->login(demoEmail, demoPassword));
        ChatNotifier *chat = client.scope.chat();
        chat->ensureStarted();
        QTRY_VERIFY(chat->hasValue() && !chat->isLoading());

        const QString text = QStringLiteral("Где мой заказ? %1").arg(QDateTime::currentMSecsSinceEpoch());
        client.shop.relay.reset();
        client.shop.relay.dropAnswerOfNext(QStringLiteral("POST /api/v1/chat"));
        await(chat->send(text));

        QCOMPARE(client.shop.count(QStringLiteral("POST /api/v1/chat")), 1);
        QCOMPARE(mineWithBody(*chat->state().value(), text), 1);
        const ChatResult stored = await(client.scope.authRepository().chat(0));
        QCOMPARE(mineWithBody(stored.messages, text), 1);
        // The cursor passed the message, so no poll brings it a second time.
        const auto mine = std::find_if(stored.messages.cbegin(), stored.messages.cend(),
                                       [&](const ChatMessage &m) { return m.body == text; });
        QVERIFY(chat->lastId() >= mine->id);
    }

    // A lost answer of a message the shop did not store, or a read-back that
    // fails too: the send fails with a Russian message that says what to
    // do, the list is unchanged and the message went out exactly once.
    void aChatMessageNotFoundIsReportedNotResent_data()
    {
        QTest::addColumn<bool>("readBackWorks");
        QTest::addColumn<bool>("outcomeUnknown");
        QTest::addColumn<QString>("says");
        QTest::newRow("not stored") << true << false << QStringLiteral("Нажмите «Отправить» ещё раз");
        QTest::newRow("read-back fails") << false << true << QStringLiteral("Проверьте переписку");
    }
    void aChatMessageNotFoundIsReportedNotResent()
    {
        QFETCH(bool, readBackWorks);
        QFETCH(bool, outcomeUnknown);
        QFETCH(QString, says);
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        shop.on("POST", "/chat", [](const RecordedRequest &) { return CannedResponse::drop(); });
        shop.on("GET", "/chat", [readBackWorks](const RecordedRequest &request) {
            if (!request.query.isEmpty() && !readBackWorks)
                return CannedResponse::json(503, "{}");
            // Only the shop's greeting: the message never got stored.
            const QByteArray all = R"({"data":[{"id":4,"mine":false,"body":"Чем помочь?"}],"last_id":4})";
            return CannedResponse::json(200, request.query.isEmpty() ? all : R"({"data":[],"last_id":4})");
        });
        test::StateFixture fixture;
        await(fixture.tokens().write(QStringLiteral("tok-lost")));
        AppScope scope(fixture.config(shop.apiUrl(), 60000));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
        ChatNotifier *chat = scope.chat();
        chat->ensureStarted();
        QTRY_VERIFY(chat->hasValue() && !chat->isLoading());
        QCOMPARE(chat->messageCount(), 1);

        std::optional<ApiException> failure;
        try {
            await(chat->send(QStringLiteral("Добрый день")));
        } catch (const ApiException &e) {
            failure = e;
        }
        QVERIFY(failure);
        QCOMPARE(failure->outcomeUnknown(), outcomeUnknown);
        QVERIFY2(failure->message().contains(says), qPrintable(failure->message()));
        QCOMPARE(chat->messageCount(), 1);
        QTest::qWait(100);
        QCOMPARE(shop.count("POST /chat"), 1);
        QCOMPARE(shop.requestsFor("GET /chat").last().query, QByteArray("after=4"));
    }

    // The shop toggles the favourite and its answer is dropped: the set
    // follows the shop's, in both directions, and the toggle went out once.
    void aFavouriteToggleWhoseAnswerIsLostFollowsTheShop_data()
    {
        QTest::addColumn<bool>("wasFavourite");
        QTest::newRow("added") << false;
        QTest::newRow("removed") << true;
    }
    void aFavouriteToggleWhoseAnswerIsLostFollowsTheShop()
    {
        QFETCH(bool, wasFavourite);
        SignedInOnRelay client;
        QVERIFY2(client.shop.ok, qPrintable(client.shop.server.errorText()));
        AppScope &scope = client.scope;
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        await(scope.session()->login(demoEmail, demoPassword));
        FavoritesNotifier *favorites = scope.favorites();
        std::int64_t id = productWhoseFavouriteIs(scope, false);
        QVERIFY(id > 0);
        if (wasFavourite)
            QVERIFY(await(scope.cartRepository().toggleFavorite(id)));
        // The set the client holds is the shop's before the lost toggle.
        await(favorites->onSignedIn(false));
        QCOMPARE(favorites->contains(id), wasFavourite);

        const QString toggle = QStringLiteral("POST /api/v1/favorites/%1/toggle").arg(id);
        client.shop.relay.reset();
        client.shop.relay.dropAnswerOfNext(toggle);
        await(favorites->toggle(id));

        QCOMPARE(client.shop.count(toggle), 1);
        const QList<std::int64_t> shopIds = await(scope.cartRepository().favorites()).ids;
        QCOMPARE(shopIds.contains(id), !wasFavourite);
        QCOMPARE(favorites->contains(id), !wasFavourite);
        QList<std::int64_t> shown = favorites->state();
        QList<std::int64_t> held = shopIds;
        std::sort(shown.begin(), shown.end());
        std::sort(held.begin(), held.end());
        QCOMPARE(shown, held);
    }
};

QTEST_GUILESS_MAIN(StateLostAnswersTest)
#include "state_lost_answers_test.moc"
