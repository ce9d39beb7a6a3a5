// The chat holder against a scripted shop, with the poll interval shortened
// from 8 s to a few tens of milliseconds: it polls only while someone is
// signed in, appends what a poll brings, and stops on sign-out.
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

const int pollMs = 30;

int polls(const ScriptedShop &shop)
{
    int count = 0;
    for (const RecordedRequest &request : shop.requestsFor("GET /chat"))
        count += request.query.startsWith("after=") ? 1 : 0;
    return count;
}

} // namespace

class StateChatTest : public QObject {
    Q_OBJECT
private slots:
    void pollsOnlyWhileSignedIn()
    {
        QCOMPARE(AppConfig().chatPollIntervalMs, 8000);

        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("POST", "/auth/login", 200, R"({"token":"tok-chat","user":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("POST", "/auth/logout", 200, "{}");
        shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        // The conversation starts with the shopper's message; the first poll
        // after it brings the shop's answer, later ones nothing new.
        bool answered = false;
        shop.on("GET", "/chat", [&answered](const RecordedRequest &request) {
            const Json mine = {{"id", 1}, {"mine", true}, {"body", "Добрый день"}};
            const Json reply = {{"id", 2}, {"mine", false}, {"body", "Здравствуйте!"}};
            Json answer = {{"data", Json::array()}, {"last_id", 99}};
            if (request.query.isEmpty()) {
                answer = {{"data", answered ? Json::array({mine, reply}) : Json::array({mine})},
                          {"last_id", answered ? 2 : 1},
                          {"title", "Поддержка"},
                          {"hint", "Отвечаем за 5 минут"}};
            } else if (request.query == "after=1" && !answered) {
                answered = true;
                answer = {{"data", Json::array({reply})}, {"last_id", 2}};
            }
            return CannedResponse::json(200, QByteArray::fromStdString(answer.dump()));
        });
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com","unread_chats":0}})");

        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl(), pollMs));
        ChatNotifier *chat = scope.chat();
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        // A guest's chat is empty, asks nothing and does not poll.
        chat->ensureStarted();
        QTRY_VERIFY(chat->hasValue() && !chat->isLoading());
        QCOMPARE(chat->messageCount(), 0);
        QVERIFY(!chat->polling());
        QTest::qWait(pollMs * 4);
        QCOMPARE(shop.count("GET /chat"), 0);

        await(scope.session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));
        QTRY_COMPARE(chat->messageCount(), 2); // the poll brought the shop's answer
        // That poll also refreshed the profile: a new session state, on which
        // the chat builds again and then polls on.
        QTRY_VERIFY(chat->polling());
        QCOMPARE(chat->title(), QStringLiteral("Поддержка"));
        QCOMPARE(chat->hint(), QStringLiteral("Отвечаем за 5 минут"));
        QCOMPARE(chat->state().valueOrPrevious()->last().body, QStringLiteral("Здравствуйте!"));
        // A poll that brings messages refreshes the profile (its unread
        // counters); one that brings none leaves the cursor where it was.
        QTRY_VERIFY(shop.count("GET /auth/me") >= 1);
        QTRY_VERIFY(polls(shop) >= 3);
        QCOMPARE(chat->lastId(), std::int64_t(2));
        QCOMPARE(chat->messageCount(), 2);

        await(scope.session()->logout());
        QTRY_VERIFY(!chat->polling());
        QCOMPARE(chat->messageCount(), 0);
        // A poll that began just before the sign-out may still arrive at the
        // shop (it reads the keychain before it sends); after that, none
        // follows, and its late answer shows nothing.
        QTest::qWait(pollMs * 5);
        const int pollsAtSignOut = polls(shop);
        QTest::qWait(pollMs * 5);
        QCOMPARE(polls(shop), pollsAtSignOut);
        QVERIFY(!chat->polling());
        QCOMPARE(chat->messageCount(), 0);
    }

    void failedLoadDoesNotPollUntilRetried()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        shop.on("GET", "/chat", 503, "{}");
        test::StateFixture fixture;
        await(fixture.tokens().write(QStringLiteral("tok-chat")));
        AppScope scope(fixture.config(shop.apiUrl(), pollMs));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
        ChatNotifier *chat = scope.chat();
        QSignalSpy screen(chat, &LoaderBase::stateChanged); // the chat screen, whose "Повторить" retries

        chat->ensureStarted();
        QTRY_VERIFY(chat->hasError());
        QCOMPARE(chat->errorText(), QStringLiteral("Ошибка на сервере. Попробуйте позже."));
        QVERIFY(!chat->polling());
        QTest::qWait(pollMs * 4);
        QCOMPARE(shop.count("GET /chat"), 1);

        shop.on("GET", "/chat", 200, R"({"data":[{"id":5,"mine":false,"body":"Чем помочь?"}],"last_id":5})");
        chat->invalidate();
        QTRY_VERIFY(chat->hasValue() && !chat->hasError() && !chat->isLoading());
        QCOMPARE(chat->messageCount(), 1);
        QCOMPARE(chat->title(), QStringLiteral("Магазин"));
        QVERIFY(chat->polling());
    }
};

QTEST_GUILESS_MAIN(StateChatTest)
#include "state_chat_test.moc"
