// Every ready screen of the real client against the demo shop on loopback,
// as a screen reader and a keyboard reach it, at 480 and 1280 px: Qt's
// accessibility tree of the window (what Qt hands the platform's bridge) is
// walked and compared with what the window shows, then the focus is walked
// with Tab. A finding fails the test: an interactive item without a name, a
// field without a label, a shown text that no node of the tree reads, an
// item of a covered screen left in the tree, a Tab stop outside the window
// after the page scrolled to it, a focus ring under 3:1. The lists found are
// printed for every screen, empty or not.
//
// The sign-in pages are walked as a guest; then the demo shopper signs in,
// puts a product in the cart (so that the checkout has something to show)
// and every other screen is walked with the shop's own slugs and ids.
#include "accessible_walk.h"
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "providers/app_scope.h"
#include "providers/cart_notifier.h"
#include "providers/order_loaders.h"
#include "quick_probe.h"
#include "router/route_table.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

// Qt's bridge to the accessibility bus on from the start, as when a screen
// reader runs: only then do the controls made later give their roles, names
// and states (the bus itself is the test session's own). Set before the
// application object reads it.
const bool bridgeOn = qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");

// More presses than any screen has stops at one width; a walk stops early
// once the focus has gone round.
constexpr int kPresses = 45;

QQuickItem *routerView(QQuickWindow *window)
{
    const auto found = findItems(window->contentItem(), [](QQuickItem *i) {
        return i->property("topView").value<QQuickItem *>() != nullptr;
    });
    return found.isEmpty() ? nullptr : found.first();
}

// The screen's content has arrived: the page's transition is over, and
// nothing on it still shows a loading skeleton or spinner.
void settle(QQuickWindow *window)
{
    QQuickItem *view = routerView(window);
    auto *top = view ? view->property("topView").value<QQuickItem *>() : nullptr;
    if (top)
        QTRY_VERIFY_WITH_TIMEOUT(!top->property("busy").toBool(), contentTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(findItems(window->contentItem(), [](QQuickItem *i) {
                                 const QString name = i->objectName();
                                 const QString type = QString::fromLatin1(i->metaObject()->className());
                                 return (name.endsWith(QLatin1String("Skeleton")) || type.startsWith(QLatin1String("Spinner")))
                                        && isShown(i);
                             }).isEmpty(),
                             contentTimeoutMs);
    QTest::qWait(600);
}

struct ScreenWalk {
    QString screen;
    TreeFindings tree;
    TabFindings tabs;
};

ScreenWalk walkScreen(QQuickWindow *window, Router *router, const QString &name, const QString &location)
{
    ScreenWalk walk{name, {}, {}};
    router->go(location);
    [&] {
        QTRY_COMPARE_WITH_TIMEOUT(router->routeName(), name, contentTimeoutMs);
        settle(window);
    }();
    if (QTest::currentTestFailed())
        return walk;
    QQuickItem *view = routerView(window);
    QQuickItem *shell = view && router->topPages().size() > 0 ? view->property("shell").value<QQuickItem *>() : nullptr;
    walk.tree = checkTree(window, shell);
    // SHOP_A11Y_DUMP=<route name> prints that screen's tree, for a look at
    // what a screen reader is given.
    if (qEnvironmentVariable("SHOP_A11Y_DUMP") == name)
        qInfo().noquote() << dumpTree(window);
    // From the screen's start: the keys on the window's root, as after
    // opening the screen with the mouse.
    window->contentItem()->forceActiveFocus();
    walk.tabs = walkTabs(window, kPresses);
    saveScreenshot(window, QStringLiteral("a11y-%1-%2").arg(name).arg(window->width()));
    return walk;
}

} // namespace

class WindowAccessibilityTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void everyScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("480") << 480;
    }
    void everyScreen()
    {
        QFETCH(int, width);
        // The session's accessibility bus is started by asking for its
        // address (D-Bus starts at-spi2-core's launcher); Qt's bridge then
        // connects to it.
        const QDBusMessage address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        QVERIFY2(address.type() == QDBusMessage::ReplyMessage, qPrintable(address.errorMessage()));
        QVERIFY(bridgeOn);
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, width);
        QVERIFY(window);
        Router *router = app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);
        const HomeData home = await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
        QVERIFY(!home.rails.isEmpty() && !home.rails.first().products.isEmpty() && !home.categories.isEmpty());

        QList<ScreenWalk> walks;
        walks << walkScreen(window, router, QStringLiteral("login"), Routes::login());
        walks << walkScreen(window, router, QStringLiteral("register"), Routes::registration());
        QVERIFY(!QTest::currentTestFailed());

        signInAsDemo(app);
        QVERIFY(app.scope()->session()->signedIn());
        std::optional<ProductCard> purchasable;
        for (const Rail &rail : home.rails)
            for (const ProductCard &card : rail.products)
                if (!purchasable && card.purchasable && card.variantId)
                    purchasable = card;
        QVERIFY(purchasable);
        await(app.scope()->cart()->add(*purchasable), contentTimeoutMs);
        const QList<Order> orders = await(app.scope()->orderLoaders().orders->future(), contentTimeoutMs);
        QVERIFY(!orders.isEmpty());
        const ProductCard product = home.rails.first().products.first();
        const QString query = product.name.section(QLatin1Char(' '), 0, 0);

        const QList<std::pair<QString, QString>> screens = {
            {QStringLiteral("home"), Routes::home()},
            {QStringLiteral("catalog"), Routes::catalog()},
            {QStringLiteral("favorites"), Routes::favorites()},
            {QStringLiteral("cart"), Routes::cart()},
            {QStringLiteral("profile"), Routes::profile()},
            {QStringLiteral("category"), Routes::category(home.categories.first().slug)},
            {QStringLiteral("product"), Routes::product(product.slug)},
            {QStringLiteral("search"), Routes::search(query)},
            {QStringLiteral("checkout"), Routes::checkout()},
            {QStringLiteral("orders"), Routes::orders()},
            {QStringLiteral("order"), Routes::order(orders.first().id)},
            {QStringLiteral("addresses"), Routes::addresses()},
            {QStringLiteral("chat"), Routes::chat()},
            {QStringLiteral("notifications"), Routes::notifications()},
            {QStringLiteral("settings"), Routes::settings()},
            {QStringLiteral("compare"), Routes::compare()},
        };
        for (const auto &[name, location] : screens) {
            walks << walkScreen(window, router, name, location);
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(name + QStringLiteral(" did not settle")));
        }
        // Every screen's findings are printed; any finding on any screen
        // fails the test.
        QStringList failing;
        for (const ScreenWalk &walk : walks) {
            qInfo().noquote() << QStringLiteral("%1 at %2 px:\n").arg(walk.screen).arg(width) + walk.tree.report()
                                     + walk.tabs.report();
            if (!walk.tree.empty() || !walk.tabs.empty())
                failing << walk.screen;
        }
        // Every ready route but the splash was walked.
        QSet<QString> walked;
        for (const ScreenWalk &walk : walks)
            walked.insert(walk.screen);
        QStringList unwalked;
        for (const RouteDef &route : routeTable()) {
            const QString name = QLatin1String(route.name);
            if (route.status == ScreenStatus::Ready && name != QLatin1String("splash") && !walked.contains(name))
                unwalked << name;
        }
        QVERIFY2(unwalked.isEmpty(), qPrintable(QStringLiteral("ready routes not walked: ") + unwalked.join(QStringLiteral(", "))));
        QVERIFY2(failing.isEmpty(), qPrintable(QStringLiteral("screens with findings: ") + failing.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(WindowAccessibilityTest)
#include "window_accessibility_test.moc"
