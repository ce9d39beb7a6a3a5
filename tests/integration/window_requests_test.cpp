// How often the real client asks the demo shop for what a screen shows,
// counted by a relay between them: one request per screen visit, none
// repeated, signed in (after a sign-in that names the screen, or a session
// restored at start) or not.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "core/api_client.h"
#include "core/local_store.h"
#include "core/token_storage.h"
#include "client_config.h"
#include "counting_proxy.h"
#include "demo_server.h"
#include "data/auth_repository.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "relayed_client.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

// The demo shop behind a counting relay, and a client whose keychain holds
// the demo shopper's token before it starts, as an earlier run left it.
struct RestoredClient {
    explicit RestoredClient(const QString &startRoute)
    {
        config = clientConfig(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)), dir);
        config.startRoute = startRoute;
    }
    bool storeToken() { return storeDemoToken(config); }

    // The shop's photos are on the site the client talks to, as for RelayedClient.
    quint16 port = freePort();
    DemoServer server{{QStringLiteral("--site-url"), QStringLiteral("http://127.0.0.1:%1").arg(port)}};
    CountingProxy relay{server.port()};
    bool relaying = relay.listen(port);
    QTemporaryDir dir;
    AppConfig config;
};

} // namespace

class WindowRequestsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // A session restored at start on an account screen: the screen's data
    // once, and nothing asked twice while the page settles.
    void aRestoredSessionAsksOncePerScreen_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("request"); // below /api/v1
        QTest::addColumn<QString>("shown");   // a text the screen shows once loaded
        QTest::newRow("orders") << QStringLiteral("/orders") << QStringLiteral("GET /orders") << QStringLiteral("Мои заказы");
        QTest::newRow("an order") << QStringLiteral("/orders/5") << QStringLiteral("GET /orders/5") << QStringLiteral("Заказ №5");
        QTest::newRow("addresses") << QStringLiteral("/addresses") << QStringLiteral("GET /addresses") << QStringLiteral("Дом");
        QTest::newRow("notifications") << QStringLiteral("/notifications") << QStringLiteral("GET /notifications")
                                       << QStringLiteral("Уведомления");
        QTest::newRow("checkout") << QStringLiteral("/checkout") << QStringLiteral("GET /checkout")
                                  << QStringLiteral("Оформление заказа");
        // (No text of its own to wait for: the request is waited for.)
        QTest::newRow("a product") << QStringLiteral("/p/kruzhka-1") << QStringLiteral("GET /catalog/products/kruzhka-1")
                                   << QString();
    }
    void aRestoredSessionAsksOncePerScreen()
    {
        QFETCH(QString, route);
        QFETCH(QString, request);
        QFETCH(QString, shown);
        RestoredClient client(route);
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        QVERIFY(client.storeToken());
        client.relay.reset();
        ShopApp app(client.config);
        QQuickWindow *window = openClient(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->session()->phase(), SessionNotifier::Authenticated, contentTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), route, contentTimeoutMs);
        const QString wanted = request.section(u' ', 0, 0) + QStringLiteral(" /api/v1") + request.section(u' ', 1);
        if (shown.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(client.relay.count(wanted) >= 1, contentTimeoutMs);
        else
            QTRY_VERIFY_WITH_TIMEOUT(findText(window, shown), contentTimeoutMs);
        QTest::qWait(1500); // the hand-over and anything else that might ask again
        const QStringList requests = client.relay.requests();
        QVERIFY2(client.relay.count(wanted) == 1,
                 qPrintable(requests.join(u'\n')));
    }

    // A sign-in that leads to the orders: the list once, after the merge.
    void aSignInAsksOnceForTheScreenItLeadsTo()
    {
        RelayedClient client(Routes::login(Routes::orders()));
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openClient(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->session()->phase(), SessionNotifier::Guest, contentTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->routeName(), QStringLiteral("login"), contentTimeoutMs);
        client.relay.reset();
        signInAsDemo(app);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::orders(), contentTimeoutMs);
        QTest::qWait(1500);
        const QStringList requests = client.relay.requests();
        QVERIFY2(client.relay.count(QStringLiteral("GET /api/v1/orders")) == 1, qPrintable(requests.join(u'\n')));
        QVERIFY2(client.relay.count(QStringLiteral("GET /api/v1/favorites")) <= 1, qPrintable(requests.join(u'\n')));
        QVERIFY2(client.relay.count(QStringLiteral("GET /api/v1/checkout")) == 0, qPrintable(requests.join(u'\n')));
    }
};

QTEST_MAIN(WindowRequestsTest)
#include "window_requests_test.moc"
