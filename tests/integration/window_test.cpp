// The real client in a real window against the demo shop on loopback: the
// shell and its tabs at a narrow and a wide width, the home screen from
// skeleton to content, adding to the cart from a home tile, a failing server
// whose error gives way to the content after "Повторить", and two windows on
// one application that navigate apart and show one cart. Every step
// leaves a screenshot in <build>/screenshots. A QML warning printed during a
// test fails it.
#include "app/qml_plugins.h"
#include "app/render_setup.h"
#include "app/shop_app.h"
#include "await.h"
#include "counting_proxy.h"
#include "client_config.h"
#include "client_window.h"
#include "demo_server.h"
#include "photo_check.h"
#include "core/local_store.h"
#include "providers/app_scope.h"
#include "qml_warning_log.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "ui/feedback/toast.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace shop;
using namespace shop::test;

namespace {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The five icons of the shell's navigation: the rail of wide windows
// ("ShellRail") or the floating bar of narrow ones ("GlassNavBar").
QList<QQuickItem *> navigationIcons(QQuickWindow *window, const char *bar)
{
    const QList<QQuickItem *> bars = findItems(window->contentItem(), [bar](QQuickItem *item) {
        return QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(bar));
    });
    if (bars.isEmpty())
        return {};
    return findItems(bars.first(), [](QQuickItem *item) { return item->inherits("shop::SiteIcon"); });
}

// The count badges (CountBadge) on screen in `window` that read `text`.
QList<QQuickItem *> shownBadges(QQuickWindow *window, const QString &text)
{
    return findItems(window->contentItem(), [&text](QQuickItem *item) {
        return item->objectName() == QLatin1String("countText") && item->property("text").toString() == text
            && isShown(item);
    });
}

// How many pixels of `area` in `frame` are close to `color`.
int pixelsNear(const QImage &frame, const QRect &area, const QColor &color)
{
    int count = 0;
    const QRect inside = area.intersected(frame.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) < 60)
                ++count;
        }
    }
    return count;
}

} // namespace

// Where the home page's content is seen: the page below its pinned bar.
QRectF underHomeBar(QQuickItem *page)
{
    constexpr double barHeight = 64;
    return page->mapRectToScene(QRectF(0, barHeight, page->width(), page->height() - barHeight));
}

class WindowTest : public QObject {
    Q_OBJECT

    QQuickWindow *open(ShopApp &app, int width) { return openClient(app, width); }

    std::unique_ptr<QmlWarningLog> qmlWarnings;

private slots:
    void initTestCase()
    {
        ShopApp::prepareApplication();
        qmlWarnings = std::make_unique<QmlWarningLog>();
    }
    void cleanupTestCase() { qmlWarnings.reset(); }

    // The client prints no QML warning: each one is a fault of a view.
    void cleanup()
    {
        const QStringList printed = qmlWarnings->take();
        QVERIFY2(printed.isEmpty(), qPrintable(QStringLiteral("QML warnings:\n") + printed.join(QLatin1Char('\n'))));
    }

    void softwareRendererOnlyWhereOpenGlWouldBeEmulated_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("openGl");
        QTest::addColumn<int>("direct");
        QTest::addColumn<bool>("software");
        const int offered = int(DirectRendering::Offered), absent = int(DirectRendering::Absent),
                  unknown = int(DirectRendering::Unknown);
        QTest::newRow("no direct rendering") << false << true << absent << true;
        QTest::newRow("direct rendering") << false << true << offered << false;
        QTest::newRow("not on X11") << false << true << unknown << false;
        QTest::newRow("backend named in the environment") << true << true << absent << false;
        QTest::newRow("another graphics interface") << false << false << absent << false;
    }

    void softwareRendererOnlyWhereOpenGlWouldBeEmulated()
    {
        QFETCH(bool, named);
        QFETCH(bool, openGl);
        QFETCH(int, direct);
        QFETCH(bool, software);
        QCOMPARE(prefersSoftwareRenderer(named, openGl, DirectRendering(direct)), software);
    }

    void windowDrawsWithTheSoftwareRendererOnAVirtualDisplay()
    {
        // Xvfb renders nothing directly: the client's window must not fall
        // back to OpenGL emulated on the processor.
        if (displayDirectRendering() != DirectRendering::Absent)
            QSKIP("this display renders directly");
        if (backendNamedInEnvironment())
            QSKIP("the environment names a backend");
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = open(app, 480);
        QVERIFY(window);
        QTRY_VERIFY(window->rendererInterface());
        QCOMPARE(window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);

        // That renderer has no shader effects: no glass claims to blur, so
        // each shows its opaque tint and nothing under the floating bar
        // shows through behind its labels.
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), QStringLiteral("/home"), contentTimeoutMs);
        const QList<QQuickItem *> glass = findItems(window->contentItem(), [](QQuickItem *item) {
            return QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("GlassSurface"));
        });
        QVERIFY(!glass.isEmpty());
        for (QQuickItem *surface : glass)
            QVERIFY2(!surface->property("frosted").toBool(), surface->metaObject()->className());
    }

    void homeGoesFromSkeletonToContentAtBothWidths()
    {
        // Without the demo server's latency fault: under the full parallel
        // test run its delayed answer has been seen never to reach the
        // client. The first load is followed through the home loader instead,
        // and the skeleton is pictured when a frame catches it.
        DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        QTemporaryDir dir;
        ShopApp app(clientConfig(server.apiUrl(), dir));
        QVERIFY(app.start());
        const LoaderBase *home = app.scope()->catalogLoaders().home;
        bool showedLoading = false;
        QObject::connect(home, &LoaderBase::stateChanged, &app, [&] { showedLoading |= home->showsLoading(); });
        QQuickWindow *window = app.window();
        window->resize(1280, 860);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), QStringLiteral("/home"), contentTimeoutMs);
        if (isShown(findNamed(window, QStringLiteral("homeSkeleton"))))
            saveScreenshot(window, QStringLiteral("home-skeleton-1280"));

        const bool arrived = QTest::qWaitFor([&] { return findText(window, QStringLiteral("Все разделы")) != nullptr; },
                                             contentTimeoutMs);
        QVERIFY2(arrived, qPrintable(QStringLiteral("home: loading %1, value %2, error '%3', session phase %4")
                                         .arg(home->isLoading()).arg(home->hasValue()).arg(home->errorText())
                                         .arg(int(app.scope()->session()->phase()))));
        QVERIFY(showedLoading); // the first load went through the loading form
        QVERIFY(!isShown(findNamed(window, QStringLiteral("homeSkeleton"))));
        QTest::qWait(700); // let the entrance animations settle for the picture
        QVERIFY(!saveScreenshot(window, QStringLiteral("home-1280")).isEmpty());

        window->resize(480, 860);
        QTRY_VERIFY(findText(window, QStringLiteral("Все разделы")));
        QTest::qWait(400);
        QVERIFY(!saveScreenshot(window, QStringLiteral("home-480")).isEmpty());
    }

    void tileAddsToTheCartWithToastAndBadge()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = open(app, 1280);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Все разделы")), contentTimeoutMs);
        // The first rail's buttons sit below the fold: scroll the page down.
        QQuickItem *page = findNamed(window, QStringLiteral("homePage"));
        QVERIFY(page);
        // Once the sections are laid out (a scroll past the end snaps back).
        QTRY_VERIFY(page->property("contentHeight").toDouble() > page->height() + 400);
        page->setProperty("contentY", 400);
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("В корзину")), 5000);
        QTest::qWait(600);
        // The rails' tiles in view show their photos.
        const QString photos = photosNotShown(window, 4, underHomeBar(page));
        QVERIFY2(photos.isEmpty(), qPrintable(photos));
        QCOMPARE(app.scope()->cart()->count(), 0);

        click(window, findText(window, QStringLiteral("В корзину")));
        QTRY_COMPARE(app.scope()->cart()->count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Товар в корзине")), 5000);
        QVERIFY(findText(window, QStringLiteral("Перейти")));
        // The cart entry of the rail carries the count.
        QTRY_VERIFY(findText(window, QStringLiteral("1")));
        saveScreenshot(window, QStringLiteral("home-added-to-cart-1280"));

        // A guest's cart lives on this machine.
        QCOMPARE(test::await(app.scope()->localStore().readCart()).size(), 1);
    }

    // Rails below the screen make their tiles as the page comes near them
    // (within half a screen of the view), the "recently viewed" rail at the
    // page's end too, and every rail has them once the page has been scrolled.
    void railsFillAsThePageScrolls()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = open(app, 1280);
        QVERIFY(window);
        window->resize(1280, 600); // the last rail well below the screen
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Все разделы")), contentTimeoutMs);
        QQuickItem *page = findNamed(window, QStringLiteral("homePage"));
        QVERIFY(page);
        QTRY_VERIFY(page->property("contentHeight").toDouble() > 3 * page->height());
        auto rails = [window] {
            return findItems(window->contentItem(), [](QQuickItem *i) { return i->objectName() == QLatin1String("railList"); });
        };
        auto filled = [&rails] {
            int n = 0;
            for (QQuickItem *rail : rails())
                n += rail->property("count").toInt() > 0;
            return n;
        };
        const HomeData *answer = app.scope()->catalogLoaders().home->state().value();
        QVERIFY(answer);
        const int railsInAnswer = int(answer->rails.size());
        QVERIFY(railsInAnswer >= 3);
        const int railsFilledAtStart = filled();
        QVERIFY2(railsFilledAtStart < railsInAnswer, "rails far below the screen wait");
        // None made beyond half a screen below the view, also not in the
        // moment before the page was first laid out.
        auto filledOnlyNear = [&] {
            const double preparedTo = page->property("contentY").toDouble() + 1.5 * page->height();
            for (QQuickItem *rail : rails()) {
                const double top = rail->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
                if (rail->property("count").toInt() > 0 && top > preparedTo)
                    return false;
            }
            return true;
        };
        QVERIFY(filledOnlyNear());

        // A product seen fills the "recently viewed" rail at the page's end,
        // which makes no tiles while it lies far below.
        // (Empty, the rail is hidden: found among the page's objects.)
        auto *recent = page->findChild<QQuickItem *>(QStringLiteral("recentRail"));
        QVERIFY(recent);
        app.router()->push(Routes::product(answer->rails.first().products.first().slug));
        QTRY_VERIFY_WITH_TIMEOUT(!recent->property("empty").toBool(), contentTimeoutMs);
        app.router()->pop();
        QTRY_COMPARE(app.router()->routeName(), QStringLiteral("home"));
        QTest::qWait(300);
        QCOMPARE(filled(), railsFilledAtStart);
        QVERIFY(filledOnlyNear());

        const double end = page->property("contentHeight").toDouble() - page->height();
        for (double y = 0; y <= end; y += page->height() / 2) {
            page->setProperty("contentY", y);
            QTest::qWait(50);
        }
        QTRY_COMPARE(filled(), railsInAnswer + 1);
        // Tiles made as the page came near them show their photos once in view.
        page->setProperty("contentY", end / 2);
        const QString photos = photosNotShown(window, 2, underHomeBar(page));
        QVERIFY2(photos.isEmpty(), qPrintable(photos));
    }

    void failingServerShowsErrorThenRetryBringsContent()
    {
        DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        const quint16 port = freePort();
        const QUrl api(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
        QTemporaryDir dir;
        AppConfig config = clientConfig(api, dir);
        config.retry.maxRetries = 0; // the shopper's retry is what this test is about
        ShopApp app(config);
        QQuickWindow *window = open(app, 1280);
        QVERIFY(window);

        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Повторить")), contentTimeoutMs);
        const auto messages = findItems(window->contentItem(), [](QQuickItem *i) {
            return i->property("text").toString().startsWith(QStringLiteral("Нет связи с магазином"));
        });
        QVERIFY(!messages.isEmpty());
        saveScreenshot(window, QStringLiteral("home-error-1280"));

        // The shop comes back on the same address; "Повторить" loads the content.
        CountingProxy relay(server.port());
        QVERIFY(relay.listen(port));
        QTest::qWait(600); // the error state's entrance settles before the click
        click(window, findText(window, QStringLiteral("Повторить")));
        QTRY_COMPARE_WITH_TIMEOUT(relay.requests().size(), 1, contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Все разделы")), contentTimeoutMs);
        QVERIFY(!findText(window, QStringLiteral("Повторить")));
    }

    // Insets, width classes and the bottom spacer follow the window's width,
    // not the tab's (narrower by the side rail from 900 px on). Every section
    // title and the first tile of every strip start at the page's inset, so
    // the sections line up on one left edge at every width.
    void homeLaysOutByTheWindowsWidth()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = open(app, 1280);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Все разделы")), contentTimeoutMs);

        struct Case {
            int width;
            double inset;
            double spacer;
        };
        for (const Case c : {Case{480, 16, 102}, Case{800, 24, 102}, Case{899, 24, 102}, Case{900, 32, 24},
                             Case{995, 32, 24}, Case{1280, 80, 24}, Case{1400, 140, 24}, Case{1600, 240, 24}}) {
            window->resize(c.width, 860);
            QTRY_COMPARE(window->width(), c.width);
            const QByteArray at = QByteArray::number(c.width);
            QTRY_VERIFY2(findNamed(window, QStringLiteral("homeBottomSpacer")), at.constData());
            QTRY_COMPARE(findNamed(window, QStringLiteral("homeBottomSpacer"))->height(), c.spacer);
            QQuickItem *categories = findNamed(window, QStringLiteral("categoryStrip"));
            QVERIFY2(categories, at.constData());
            QTRY_COMPARE(categories->property("leftMargin").toDouble(), c.inset);
            const auto rails = findItems(window->contentItem(),
                                         [](QQuickItem *i) { return i->objectName() == QLatin1String("railList"); });
            QVERIFY2(!rails.isEmpty(), at.constData());
            for (QQuickItem *rail : rails)
                QTRY_COMPARE(rail->property("leftMargin").toDouble(), c.inset);
            // The strips, never scrolled, show their first tile at the new
            // margin, not where the old one left it.
            for (QQuickItem *strip : rails + QList<QQuickItem *>{categories})
                QTRY_VERIFY2(strip->property("atXBeginning").toBool(), at.constData());

            // The titles: "Каталог" and each rail's, measured in the window.
            QQuickItem *page = findNamed(window, QStringLiteral("homePage"));
            QVERIFY2(page, at.constData());
            const double contentLeft = page->mapToScene(QPointF(0, 0)).x() + c.inset;
            const auto titles = findItems(page, [](QQuickItem *i) {
                return QString::fromLatin1(i->metaObject()->className()).startsWith(QLatin1String("SectionTitle"));
            });
            QVERIFY2(titles.size() >= 1 + rails.size(), at.constData());
            for (QQuickItem *title : titles) {
                const double x = title->mapToScene(QPointF(0, 0)).x();
                QVERIFY2(qAbs(x - contentLeft) < 0.5,
                         qPrintable(QStringLiteral("%1 px: the title \"%2\" starts at x = %3, the content at %4")
                                        .arg(c.width).arg(title->property("title").toString()).arg(x).arg(contentLeft)));
            }
            if (c.width == 480 || c.width == 1280) {
                QTest::qWait(400);
                saveScreenshot(window, QStringLiteral("home-titles-%1").arg(c.width));
            }
        }
    }

    // A page over the shell has a toast host of its own: a toast raised on it
    // is the card with its action and its tone, not the plain snack bar of a
    // caller without a host, and it leaves with the page.
    void pageOverTheShellShowsItsOwnToasts()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = open(app, 480);
        QVERIFY(window);
        Router *router = app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);

        router->push(QStringLiteral("/login"));
        QTRY_VERIFY(topScreen(window));
        QQuickItem *screen = topScreen(window);
        ToastHostBase *host = ToastHostBase::maybeOf(screen);
        QVERIFY2(host, "the page has no toast host");

        QJSValue action = qmlEngine(screen)->evaluate(QStringLiteral("(function() {})"));
        QVERIFY(action.isCallable());
        showToast(screen, QStringLiteral("Товар в корзине"), ToastTone::Success, QStringLiteral("Перейти"), action);
        QVERIFY(host->showing());
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Перейти"))));
        QVERIFY(!window->contentItem()->property("_shopSnackBar").value<QQuickItem *>());
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("route-login-toast-480"));

        showToast(screen, QStringLiteral("Не получилось"), ToastTone::Error);
        QCOMPARE(host->current().tone, ToastTone::Error);
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Не получилось"))));

        router->pop();
        QTRY_VERIFY(router->location() != QStringLiteral("/login"));
        QTRY_VERIFY(!findText(window, QStringLiteral("Не получилось")));
    }

    // Every tab's icon stays drawn in its place through any sequence of tab
    // switches, in the rail of wide windows and the floating bar of narrow
    // ones: the pixels under each icon are read from the window's frame.
    void navigationIconsStayThroughTabSwitches()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = open(app, 1280);
        QVERIFY(window);
        Router *router = app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);

        for (int width : {1280, 480}) {
            window->resize(width, 860);
            const char *bar = width >= 900 ? "ShellRail" : "GlassNavBar";
            for (int tab : {1, 3, 4, 0, 2, 3, 1}) {
                router->switchBranch(tab);
                QTRY_COMPARE(router->currentBranch(), tab);
                QTest::qWait(350); // the icons' colour change runs 200 ms
                const QImage frame = window->grabWindow();
                const QList<QQuickItem *> icons = navigationIcons(window, bar);
                QCOMPARE(icons.size(), 5);
                for (QQuickItem *icon : icons) {
                    const QRectF place = icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height()));
                    const int drawn = pixelsNear(frame, place.toAlignedRect(), icon->property("color").value<QColor>());
                    if (drawn < 12)
                        saveScreenshot(window, QStringLiteral("icons-missing-%1").arg(width));
                    QVERIFY2(drawn >= 12, qPrintable(QStringLiteral("%1 px: icon %2 after switching to tab %3 shows %4 pixels of its colour")
                                                         .arg(width).arg(icon->property("name").toString()).arg(tab).arg(drawn)));
                }
                // Nothing of the chosen tab's icon lands in the window's top left
                // corner, where the rail shows only its dark ground.
                if (width >= 900) {
                    const QColor chosen = icons.at(tab)->property("color").value<QColor>();
                    const int stray = pixelsNear(frame, QRect(0, 0, 20, 20), chosen);
                    QVERIFY2(stray < 4, qPrintable(QStringLiteral("%1 px: %2 pixels of the chosen icon in the top left corner")
                                                       .arg(width).arg(stray)));
                }
            }
        }
    }

    void everyTabAndASignInPageAtBothWidths()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = open(app, 1280);
        QVERIFY(window);
        Router *router = app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);

        const QStringList tabs{"home", "catalog", "favorites", "cart", "profile"};
        for (int width : {480, 1280}) {
            window->resize(width, 860);
            for (int i = 0; i < tabs.size(); ++i) {
                router->switchBranch(i);
                QTRY_COMPARE(router->currentBranch(), i);
                QTest::qWait(500);
                QVERIFY(!saveScreenshot(window, QStringLiteral("tab-%1-%2").arg(tabs[i]).arg(width)).isEmpty());
            }
            // The guest's last entry reads "Войти".
            QVERIFY(findText(window, QStringLiteral("Войти")));
            router->push(QStringLiteral("/login"));
            QTRY_COMPARE(router->location(), QStringLiteral("/login"));
            QTest::qWait(500);
            saveScreenshot(window, QStringLiteral("route-login-%1").arg(width));
            router->pop();
            QTRY_VERIFY(router->location() != QStringLiteral("/login"));
        }
        router->switchBranch(0);
    }

    // Two windows on one application: each has its own router, which its
    // views follow and its taps reach (Navigation.router), while the state
    // is one: a product added to the cart is counted in both windows' badges.
    void twoWindowsShareStateButNotNavigation()
    {
        DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        QTemporaryDir dir;
        ShopApp app(clientConfig(server.apiUrl(), dir));
        QQuickWindow *first = open(app, 1280);
        QVERIFY(first);
        Router *firstRouter = app.router();
        QVERIFY(firstRouter);
        QCOMPARE(app.router(first), firstRouter);
        QTRY_COMPARE_WITH_TIMEOUT(firstRouter->location(), QStringLiteral("/home"), contentTimeoutMs);

        QQuickWindow *second = app.openWindow(QStringLiteral("/home"));
        QVERIFY(second);
        QVERIFY(second != first);
        QCOMPARE(app.window(), first);
        Router *secondRouter = app.router(second);
        QVERIFY(secondRouter);
        QVERIFY(secondRouter != firstRouter);
        // The session is known already: the new window does not wait on the splash.
        QCOMPARE(secondRouter->location(), QStringLiteral("/home"));
        second->resize(1280, 860);
        QVERIFY(QTest::qWaitForWindowExposed(second));
        for (QQuickWindow *window : {first, second})
            QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Все разделы")), contentTimeoutMs);

        // Apart: the first window on the catalogue tab, the second still on
        // the home screen, each drawing its own router's tab.
        firstRouter->switchBranch(1);
        QTRY_COMPARE(firstRouter->currentBranch(), 1);
        QCOMPARE(firstRouter->location(), QStringLiteral("/catalog"));
        QCOMPARE(secondRouter->currentBranch(), 0);
        QCOMPARE(secondRouter->location(), QStringLiteral("/home"));
        QTRY_VERIFY(!findText(first, QStringLiteral("Все разделы")));
        QVERIFY(findText(second, QStringLiteral("Все разделы")));

        // One cart: an add made through the application's state shows in the
        // cart badge of both windows.
        const HomeData home = test::await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
        std::optional<ProductCard> card;
        for (const Rail &rail : home.rails) {
            for (const ProductCard &product : rail.products) {
                if (!card && product.purchasable && product.variantId)
                    card = product;
            }
        }
        QVERIFY2(card, "no purchasable card in the home screen's rails");
        for (QQuickWindow *window : {first, second})
            QVERIFY(shownBadges(window, QStringLiteral("1")).isEmpty());
        test::await(app.scope()->cart()->add(*card), contentTimeoutMs);
        QCOMPARE(app.scope()->cart()->count(), 1);
        QTRY_VERIFY(!shownBadges(first, QStringLiteral("1")).isEmpty());
        QTRY_VERIFY(!shownBadges(second, QStringLiteral("1")).isEmpty());
        // Neither window moved.
        QCOMPARE(firstRouter->location(), QStringLiteral("/catalog"));
        QCOMPARE(secondRouter->location(), QStringLiteral("/home"));
        QTest::qWait(400); // the badges' and the tabs' changes settle for the pictures
        QVERIFY(!saveScreenshot(first, QStringLiteral("two-windows-first-1280")).isEmpty());
        QVERIFY(!saveScreenshot(second, QStringLiteral("two-windows-second-1280")).isEmpty());

        // A tap on a category tile in the second window opens the category
        // there, through that window's router; the first stays where it was.
        QQuickItem *strip = findNamed(second, QStringLiteral("categoryStrip"));
        QVERIFY(strip);
        QQuickItem *tileName = nullptr;
        QString slug;
        const bool tileShown = QTest::qWaitFor([&] {
            for (const Category &category : home.categories) {
                const auto names = findItems(strip, [&category](QQuickItem *item) {
                    return item->property("text").toString() == category.name && isShown(item);
                });
                if (!names.isEmpty()) {
                    tileName = names.constFirst();
                    slug = category.slug;
                    return true;
                }
            }
            return false;
        });
        QVERIFY2(tileShown, "no category tile on the second window's home screen");
        QTest::qWait(600); // the tiles' entrance settles before the click
        click(second, tileName);
        QTRY_COMPARE(secondRouter->location(), Routes::category(slug));
        QCOMPARE(firstRouter->location(), QStringLiteral("/catalog"));
        QCOMPARE(firstRouter->currentBranch(), 1);
        QTest::qWait(400); // the category page's entrance ends before the windows close
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
