// Every row of the route table against the program's resources: a ready
// route's screen file is among them and shows in the real client's window,
// never as the placeholder; a pending route's file is not there yet (once it
// is, the row is marked ready). The client runs against the demo shop on
// loopback; every ready screen leaves a screenshot "screen-<route>".
#include "app/qml_plugins.h"
#include "app/shop_app.h"
#include "client_config.h"
#include "demo_server.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/route_table.h"
#include "router/router.h"
#include "router/screen_urls.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace shop;
using namespace shop::test;

namespace {

// How long the session may take to be restored (see window_test.cpp: the
// keyring daemon can answer late under the full parallel run).
constexpr int sessionTimeoutMs = 40000;

// A location of the route: its pattern with a value in each ":name" segment.
QString sampleLocation(const RouteDef &route)
{
    QString location = QLatin1String(route.pattern);
    location.replace(QRegularExpression(QStringLiteral(":[a-z]+")), QStringLiteral("1"));
    return location;
}

// What the window shows for the router's current page: the item loaded by the
// page view that carries the current page's key (null when nothing loaded).
QQuickItem *shownScreen(QQuickWindow *window, const Router &router)
{
    const int key = router.state().currentPage().key;
    const QList<QQuickItem *> pages = findItems(window->contentItem(), [key](QQuickItem *item) {
        const QVariant pageKey = item->property("pageKey");
        return pageKey.isValid() && pageKey.toInt() == key;
    });
    if (pages.isEmpty())
        return nullptr;
    return qobject_cast<QQuickItem *>(pages.constFirst()->property("screen").value<QObject *>());
}

bool isPlaceholder(const QQuickItem *screen)
{
    return screen->findChild<QObject *>(QStringLiteral("placeholderDetails")) != nullptr;
}

} // namespace

class RouteScreensTest : public QObject {
    Q_OBJECT

    // The current page shows the route's own screen, loaded and on screen.
    static void verifyShown(QQuickWindow *window, const Router &router, const QString &name)
    {
        QCOMPARE(router.routeName(), name);
        QQuickItem *screen = shownScreen(window, router);
        QVERIFY2(screen, qPrintable(name + QStringLiteral(": no screen was loaded")));
        QVERIFY2(!isPlaceholder(screen), qPrintable(name + QStringLiteral(": the placeholder is shown")));
    }

private slots:
    void initTestCase() { ShopApp::prepareApplication(); }

    void screenFileFollowsItsRow_data()
    {
        QTest::addColumn<QString>("name");
        for (const RouteDef &route : routeTable())
            QTest::newRow(route.name) << QString::fromLatin1(route.name);
    }
    void screenFileFollowsItsRow()
    {
        QFETCH(QString, name);
        const RouteDef *route = findRoute(name);
        QVERIFY(route);
        const QString resource = screenResource(name);
        if (route->status == ScreenStatus::Ready) {
            QVERIFY2(QFile::exists(resource),
                     qPrintable(resource + QStringLiteral(" is not among the resources: is the file in its "
                                                          "feature's QML_FILES, and the feature added?")));
            QCOMPARE(screenUrl(name), QUrl(QStringLiteral("qrc") + resource));
        } else {
            QVERIFY2(!QFile::exists(resource),
                     qPrintable(resource + QStringLiteral(" is built: mark the route's row Ready")));
            QCOMPARE(screenUrl(name), placeholderScreenUrl());
        }
    }

    void everyReadyScreenIsShown()
    {
        DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        QTemporaryDir dir;
        ShopApp app(clientConfig(server.apiUrl(), dir));
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(window);
        Router *router = app.router();

        // The splash shows only while the session is restored, which waits
        // on the keychain: it is looked at before any event is processed.
        const QString splash = QStringLiteral("splash");
        QCOMPARE(router->routeName(), splash);
        if (findRoute(splash)->status == ScreenStatus::Ready) {
            verifyShown(window, *router, splash);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(router->routeName() != splash, sessionTimeoutMs);

        int shown = 0;
        for (const RouteDef &route : routeTable()) {
            const QString name = QLatin1String(route.name);
            if (route.status != ScreenStatus::Ready || name == splash)
                continue;
            router->go(sampleLocation(route));
            QTRY_COMPARE(router->routeName(), name);
            QTRY_VERIFY2(shownScreen(window, *router), qPrintable(name + QStringLiteral(": no screen was loaded")));
            verifyShown(window, *router, name);
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(isShown(shownScreen(window, *router)));
            QTest::qWait(300); // the page's entrance settles for the picture
            saveScreenshot(window, QStringLiteral("screen-") + name);
            ++shown;
        }
        QVERIFY2(shown > 0, "no ready route besides the splash");
    }
};

QTEST_MAIN(RouteScreensTest)
#include "route_screens_test.moc"
