// The desktop's notifications from the real client against the demo shop:
// an order whose status the shop changes is announced once, with its
// number, the new status and an "Открыть" that opens the order; the shop's
// answer in the chat is announced while the chat is not on screen (not the
// shopper's own message), its action opens the chat, and an answer that
// arrives while the chat is shown is not announced. The profile tab counts
// the unread answer.
//
// The notification server's side is played by the test on its own session
// bus (notification_server.h).
#include "app/shop_app.h"
#include "await.h"
#include "client_config.h"
#include "client_window.h"
#include "core/local_store.h"
#include "demo_server.h"
#include "notification_server.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

using namespace shop;
using namespace shop::test;

namespace {

// The client with the desktop's alerts at a test's pace: statuses read
// every 1.5 s, the chat polled every 0.7 s whether shown or not, and the
// shop answering in the chat after 0.3 s.
struct AlertingClient {
    DemoServer server{{QStringLiteral("--chat-delay-ms"), QStringLiteral("300")}};
    QTemporaryDir dir;
    ShopApp app{[this] {
        AppConfig c = clientConfig(server.apiUrl(), dir);
        c.orderPollIntervalMs = 1500;
        c.chatPollIntervalMs = 700;
        c.chatIdlePollIntervalMs = 700;
        return c;
    }()};
};

// The demo shop's database, to change an order behind the client's back as
// the shop's staff would.
bool setOrderStatus(const QString &file, qint64 orderId, const QString &status)
{
    const QString name = QStringLiteral("shop-data-") + QUuid::createUuid().toString(QUuid::Id128);
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE orders SET status = ? WHERE id = ?"));
            q.addBindValue(status);
            q.addBindValue(orderId);
            done = q.exec() && q.numRowsAffected() == 1;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

void verifyLooksRight(const NotifyCall &call)
{
    QCOMPARE(call.appName, QStringLiteral("Магазин"));
    QCOMPARE(call.appIcon, QStringLiteral("ru.magazin.Shop"));
    QCOMPARE(call.replacesId, 0u);
    QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("ru.magazin.Shop"));
    QCOMPARE(call.actions, (QStringList{"default", "Открыть", "open", "Открыть"}));
}

} // namespace

class WindowNotificationsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void orderStatusChangeIsAnnouncedOnceAndOpensTheOrder()
    {
        NotificationServer desktop;
        QVERIFY(desktop.registered());
        AlertingClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openSignedIn(client.app, 1280);
        QVERIFY(window);

        // The first look only remembers what the account's orders are at.
        const LocalStore store(client.dir.filePath(QStringLiteral("settings.ini")));
        const QString account = alerts::accountKey(demoEmail);
        QTRY_VERIFY_WITH_TIMEOUT(store.seenOrderStatuses(account).has_value(), contentTimeoutMs);
        QTest::qWait(2000); // another look at an unchanged list
        QVERIFY(desktop.calls.isEmpty());

        // The shop hands order 5 to the courier.
        QVERIFY(setOrderStatus(client.server.dataFile(), 5, QStringLiteral("shipping")));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.calls.size(), 1, contentTimeoutMs);
        const NotifyCall call = desktop.calls.first();
        verifyLooksRight(call);
        QCOMPARE(call.summary, QStringLiteral("Заказ №5: В пути"));
        QVERIFY2(call.body.contains(QStringLiteral("«В пути»")), qPrintable(call.body));
        // Later looks at the same statuses say nothing more.
        QTest::qWait(3500);
        QCOMPARE(desktop.calls.size(), 1);

        // "Открыть" opens the order in the window.
        desktop.invoke(call.id, QStringLiteral("open"));
        QTRY_COMPARE(client.app.router()->location(), QStringLiteral("/orders/5"));
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Заказ №5")), contentTimeoutMs);
        // Another program's notification (an id this client never got) opens nothing.
        client.app.router()->go(Routes::home());
        QTRY_COMPARE(client.app.router()->location(), QStringLiteral("/home"));
        desktop.invoke(call.id + 100, QStringLiteral("default"));
        desktop.invoke(call.id, QStringLiteral("default")); // already handled
        QTest::qWait(500);
        QCOMPARE(client.app.router()->location(), QStringLiteral("/home"));
    }

    void shopsAnswerIsAnnouncedOnlyWhileTheChatIsNotShown()
    {
        NotificationServer desktop;
        QVERIFY(desktop.registered());
        AlertingClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, 1280);
        QVERIFY(window);
        ChatNotifier *chat = app.scope()->chat();
        // Signed in, the chat follows the conversation without its screen.
        QTRY_VERIFY_WITH_TIMEOUT(chat->polling(), contentTimeoutMs);
        QVERIFY(!chat->shown());
        // The seeded conversation ends with an answer the shopper has not read.
        const qint64 chatsUnread = app.scope()->session()->me()->unreadChats;
        const qint64 notificationsUnread = app.scope()->session()->me()->unreadNotifications;
        const int before = chat->messageCount();

        // The shopper's own message (sent from here) is not announced; the
        // shop's answer to it is, once.
        await(chat->send(QStringLiteral("Когда привезут заказ?")), contentTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.calls.size(), 1, contentTimeoutMs);
        QTest::qWait(1600); // two more polls
        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(chat->messageCount(), before + 2);
        const NotifyCall call = desktop.calls.first();
        verifyLooksRight(call);
        QCOMPARE(call.summary, QStringLiteral("Новое сообщение от магазина"));
        QVERIFY2(call.body.startsWith(QStringLiteral("Анна, поддержка: Курьер привозит заказ")), qPrintable(call.body));
        // The profile tab counts the answer.
        QCOMPARE(app.scope()->alerts()->unreadChats(), chatsUnread + 1);
        QCOMPARE(app.scope()->alerts()->profileBadge(), chatsUnread + 1 + notificationsUnread);
        shoot(window, QStringLiteral("notifications-profile-badge"));

        // Its action opens the chat, which then counts as read.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        desktop.invoke(call.id, QStringLiteral("default"));
        QTRY_COMPARE(app.router()->location(), QStringLiteral("/chat"));
        QTRY_VERIFY_WITH_TIMEOUT(chat->shown(), contentTimeoutMs);
        QCOMPARE(app.scope()->alerts()->unreadChats(), qint64(0));

        // An answer that arrives while the chat is on screen is not announced.
        await(chat->send(QStringLiteral("Спасибо")), contentTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(chat->messageCount(), before + 4, contentTimeoutMs);
        QTest::qWait(800);
        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(app.scope()->alerts()->unreadChats(), qint64(0));
    }
};

QTEST_MAIN(WindowNotificationsTest)
#include "window_notifications_test.moc"
