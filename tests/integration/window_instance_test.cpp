// One client per desktop session, under a real window manager (openbox) on
// this test's own display and session bus:
//  - the real program started twice leaves one process, which takes the
//    second launch's request (a new window) and exits cleanly;
//  - a second launch of the real program hands links and routes to a
//    running client (here the test's own, so its router can be read) and
//    ends; a refused link shows its reason there and moves nothing; the
//    favourites the running client stored are all still stored;
//  - the first window's size and position, changed through the window
//    manager, are there again at the next start;
//  - with nothing running a refused link opens nothing and says why on
//    stderr; without a session bus the client still runs.
// The real program is built against the configured shop site; nothing
// listens there in this session, so its screens show their error states
// (its requests stay on loopback and are bounded by its retry policy).
#include "app/shop_app.h"
#include "app/single_instance.h"
#include "client_window.h"
#include "core/env.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <memory>

using namespace shop;
using namespace shop::test;

namespace {

const QString kClient = QStringLiteral(SHOP_CLIENT_PROGRAM);
// A start of the real client under Xvfb's software renderer, and any answer
// of a running one, come well within this.
constexpr int kLaunchTimeoutMs = 30000;

bool nameTaken()
{
    QDBusConnectionInterface *names = QDBusConnection::sessionBus().interface();
    return names && names->isServiceRegistered(QLatin1String(kApplicationId)).value();
}

// What a helper program (xdotool, xprop) printed.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kLaunchTimeoutMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The exit code of the real program started with `arguments`, waited for
// with the event loop running, so that this process can answer it over the
// bus meanwhile; -1 when it did not end in time.
int launch(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(kClient, arguments);
    QDeadlineTimer deadline(kLaunchTimeoutMs);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(50);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The shown top-level windows of a process, as the X server knows them.
QStringList windowsOf(qint64 pid)
{
    return run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A window's place on the screen (its client area, frame excluded).
QRect geometryOf(const QString &window)
{
    const QString shell = run(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", window});
    auto field = [&](const char *name) {
        const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(shell).captured(1).toInt();
    };
    return QRect(field("X"), field("Y"), field("WIDTH"), field("HEIGHT"));
}

// The real client as a child process, stopped at the end of the test if it
// is still there.
struct Client {
    QProcess process;

    explicit Client(const QStringList &arguments = {},
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(kClient, arguments);
        process.waitForStarted();
    }
    ~Client()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
    qint64 pid() const { return process.processId(); }
    // Its first shown window; empty when none came in time.
    QString window() const
    {
        QDeadlineTimer deadline(kLaunchTimeoutMs);
        QStringList windows;
        while ((windows = windowsOf(pid())).isEmpty() && !deadline.hasExpired()
               && process.state() == QProcess::Running)
            QTest::qWait(200);
        return windows.value(0);
    }
    bool endsWith(int code)
    {
        return process.waitForFinished(kLaunchTimeoutMs) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == code;
    }
};

// Presses keys in a window of another process, as the shopper would: the
// window is brought to the front and given the keyboard first.
void press(const QString &window, const char *keys)
{
    QDeadlineTimer deadline(10000);
    run(QStringLiteral("xdotool"), {"windowactivate", window});
    while (run(QStringLiteral("xdotool"), {"getactivewindow"}).trimmed() != window && !deadline.hasExpired())
        QTest::qWait(100);
    // The toolkit takes the focus change in before the keys.
    QTest::qWait(300);
    run(QStringLiteral("xdotool"), {"key", "--clearmodifiers", QLatin1String(keys)});
}

// The user's own preferences, where the program keeps what survives a run.
QVariant stored(const QString &key)
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("shop"), QStringLiteral("shop"))
        .value(key);
}

QStringList storedFavorites()
{
    QStringList ids = stored(QStringLiteral("shop_favs")).toStringList();
    ids.sort();
    return ids;
}

} // namespace

class InstanceTest : public WindowTestCase {
    Q_OBJECT

    QProcess m_windowManager;

    // The test's own client, standing in for a running program: the same
    // root and the same bus service as the program's entry makes.
    struct Running {
        DemoServer server;
        std::unique_ptr<ShopApp> app;
        SingleInstance instance;
    };
    std::unique_ptr<Running> m_running;

    Running *running()
    {
        if (m_running)
            return m_running.get();
        if (!managed())
            return nullptr;
        auto running = std::make_unique<Running>();
        if (!running->server.isRunning())
            return nullptr;
        AppConfig config; // the user's own preferences, as the program's
        config.apiUrl = running->server.apiUrl().toString();
        config.startRoute = Routes::home();
        running->app = std::make_unique<ShopApp>(config);
        if (!openOn(*running->app, 1280) || running->instance.claimOrHandOver({}) != SingleInstance::First)
            return nullptr;
        ShopApp *app = running->app.get();
        running->instance.serve([app](const LaunchRequest &request) { openLaunch(*app, request); });
        m_running = std::move(running);
        return m_running.get();
    }

    // The window manager of this display, started with the first test.
    bool managed()
    {
        if (m_windowManager.state() == QProcess::NotRunning) {
            m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (!m_windowManager.waitForStarted())
                return false;
        }
        // The manager has taken the screen once it names itself on the root.
        QDeadlineTimer deadline(10000);
        while (!run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QLatin1String("window id"))) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(100);
        }
        return true;
    }

public:
    ~InstanceTest() override
    {
        m_running.reset();
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5000);
    }

private slots:
    void realProgramTwiceLeavesOneProcess()
    {
        QVERIFY2(managed(), "openbox did not take the display");
        Client first{{QStringLiteral("--route=/cart")}};
        const QString window = first.window();
        QVERIFY(!window.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(nameTaken(), kLaunchTimeoutMs);

        Client second{{QStringLiteral("--new-window"), QStringLiteral("ru.magazin.shop:/favorites")}};
        QVERIFY2(second.endsWith(0), "the second launch did not hand over and end");
        QCOMPARE(first.process.state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(windowsOf(first.pid()).size(), 2, kLaunchTimeoutMs);

        // Ctrl+W closes one window; the other keeps the program running.
        press(window, "ctrl+w");
        QTRY_COMPARE_WITH_TIMEOUT(windowsOf(first.pid()).size(), 1, 10000);
        QCOMPARE(first.process.state(), QProcess::Running);
        // Ctrl+Q ends it, and the name is free for the next start.
        press(windowsOf(first.pid()).value(0), "ctrl+q");
        QVERIFY2(first.endsWith(0), "Ctrl+Q did not end the program");
        QTRY_VERIFY_WITH_TIMEOUT(!nameTaken(), 10000);
    }

    void geometryIsKeptUnderAWindowManager()
    {
        QVERIFY2(managed(), "openbox did not take the display");
        const QRect wanted(240, 180, 1000, 700);
        QRect placed;
        {
            Client client;
            const QString window = client.window();
            QVERIFY(!window.isEmpty());
            run(QStringLiteral("xdotool"), {"windowsize", "--sync", window, "1000", "700"});
            run(QStringLiteral("xdotool"), {"windowmove", "--sync", window, "240", "180"});
            QTRY_COMPARE_WITH_TIMEOUT(geometryOf(window).size(), wanted.size(), 10000);
            placed = geometryOf(window);
            // The manager keeps the window on the screen and may shift it by
            // its frame; wherever it put it is what must come back.
            QVERIFY2(placed.intersects(wanted), qPrintable(QStringLiteral("placed at %1,%2").arg(placed.x()).arg(placed.y())));
            // Closed at once with Ctrl+W, before any pause could save it on
            // the way: the close itself must write the place.
            press(window, "ctrl+w");
            QVERIFY2(client.endsWith(0), "closing the last window did not end the program");
        }
        // Kept in the toolkit's terms (which may count the frame apart);
        // the place on the screen is what must come back.
        QCOMPARE(stored(QStringLiteral("window/geometry")).toRect().size(), wanted.size());

        Client again;
        const QString window = again.window();
        QVERIFY(!window.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(geometryOf(window), placed, 10000);
        press(window, "ctrl+q");
        QVERIFY(again.endsWith(0));
    }

    void refusedLinkWithNothingRunningOpensNothing()
    {
        QProcess client;
        client.start(kClient, {QStringLiteral("https://evil.example/p/x")});
        QVERIFY(client.waitForFinished(kLaunchTimeoutMs));
        QCOMPARE(client.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(client.readAllStandardError()).trimmed(),
                 QStringLiteral("Эта ссылка ведёт не в наш магазин, приложение её не открывает."));
        QVERIFY(!nameTaken());
    }

    void runsWithoutASessionBus()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + QDir::temp().filePath(QStringLiteral("no-such-bus")));
        Client client{{}, environment};
        const QString window = client.window();
        QVERIFY2(!window.isEmpty(), "no window without a session bus");
        QVERIFY(!nameTaken());
        press(window, "ctrl+q");
        QVERIFY(client.endsWith(0));
    }

    // A second launch of the real program, with the client already running.
    void secondLaunchIsHandedOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("location"); // where the window that took it stands
        QTest::addColumn<int>("windows");
        const QString site = Env::siteUrl();
        QTest::newRow("app scheme") << QStringList{"ru.magazin.shop:/cart"} << "/cart" << 1;
        QTest::newRow("site link") << QStringList{site + "/c/kuhnya"} << "/c/kuhnya" << 1;
        QTest::newRow("route") << QStringList{"--route=/orders"} << "/orders" << 1;
        QTest::newRow("new window") << QStringList{"--new-window", "ru.magazin.shop://search?q=кеды"}
                                    << "/search?q=%D0%BA%D0%B5%D0%B4%D1%8B" << 2;
        QTest::newRow("nothing: the window comes forward") << QStringList{} << "/home" << 1;
    }
    void secondLaunchIsHandedOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, location);
        QFETCH(int, windows);
        Running *client = running();
        QVERIFY2(client, "the running client did not start");
        ShopApp &app = *client->app;
        app.router()->go(Routes::home());
        QCOMPARE(launch(arguments), 0);
        // A new window is the one in use once it opens.
        if (windows > 1)
            QTRY_VERIFY_WITH_TIMEOUT(app.activeWindow() != app.window(), kLaunchTimeoutMs);
        QQuickWindow *taker = app.activeWindow();
        QCOMPARE(taker == app.window(), windows == 1);
        QTRY_COMPARE_WITH_TIMEOUT(app.router(taker)->location(), location, kLaunchTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(taker->isActive(), 10000);
        if (windows > 1) {
            QCOMPARE(app.router()->location(), QStringLiteral("/home"));
            taker->close();
            QTRY_VERIFY(!app.router(taker));
        }
    }

    void refusedLinkMovesNothing()
    {
        Running *client = running();
        QVERIFY2(client, "the running client did not start");
        ShopApp &app = *client->app;
        app.router()->go(Routes::cart());
        QCOMPARE(launch({QStringLiteral("https://evil.example/p/x")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            findText(app.window(), QStringLiteral("Эта ссылка ведёт не в наш магазин, приложение её не открывает.")),
            10000);
        QCOMPARE(app.router()->location(), QStringLiteral("/cart"));
        QCOMPARE(app.activeWindow(), app.window());
    }

    // A product tile opens its page in a new window on a middle click, a
    // Ctrl+click and its right-click menu; the window it was in stays put.
    void tileOpensInANewWindow_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("middle click") << int(Qt::MiddleButton) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+click") << int(Qt::LeftButton) << int(Qt::ControlModifier);
        QTest::newRow("right-click menu") << int(Qt::RightButton) << int(Qt::NoModifier);
    }
    void tileOpensInANewWindow()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        Running *client = running();
        QVERIFY2(client, "the running client did not start");
        ShopApp &app = *client->app;
        QQuickWindow *window = app.window();
        app.router()->go(Routes::home());
        QQuickItem *tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = findItems(window->contentItem(), [](QQuickItem *item) {
                                      return item->property("opensInNewWindow").toBool()
                                             && !item->property("slug").toString().isEmpty() && isShown(item);
                                  }).value(0)) != nullptr,
                                 contentTimeoutMs);
        const QString slug = tile->property("slug").toString();
        QTest::qWait(300); // the rail's entrance settles
        const QPoint centre = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), centre);
        if (button == Qt::RightButton) {
            QQuickItem *entry = nullptr;
            QTRY_VERIFY((entry = findNamed(window, QStringLiteral("openInNewWindow"))) && isShown(entry));
            click(window, entry);
        }
        QTRY_VERIFY_WITH_TIMEOUT(app.activeWindow() != window, 10000);
        QQuickWindow *opened = app.activeWindow();
        QTRY_COMPARE_WITH_TIMEOUT(app.router(opened)->location(), Routes::product(slug), contentTimeoutMs);
        QCOMPARE(app.router()->location(), Routes::home());
        opened->close();
        QTRY_VERIFY(!app.router(opened));
    }

    // The running client adds a favourite, a second launch brings another
    // product to it, and that one is added too: both are stored, and the
    // second launch wrote nothing of its own.
    void favouritesAddedAroundALaunchAreKept()
    {
        Running *client = running();
        QVERIFY2(client, "the running client did not start");
        ShopApp &app = *client->app;
        const HomeData *home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = app.scope()->catalogLoaders().home->state().value()) != nullptr,
                                 contentTimeoutMs);
        QVERIFY(home->rails.first().products.size() >= 2);
        const ProductCard first = home->rails.first().products.at(0);
        const ProductCard second = home->rails.first().products.at(1);
        FavoritesNotifier *favorites = app.scope()->favorites();
        QVERIFY(!favorites->contains(first.id) && !favorites->contains(second.id));
        favorites->toggle(QVariant::fromValue(first.id));
        QTRY_VERIFY(favorites->contains(first.id));

        QCOMPARE(launch({Env::siteUrl() + Routes::product(second.slug)}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::product(second.slug), kLaunchTimeoutMs);
        favorites->toggle(QVariant::fromValue(second.id));
        QTRY_VERIFY(favorites->contains(second.id));

        QStringList expected{QString::number(first.id), QString::number(second.id)};
        expected.sort();
        QTRY_COMPARE_WITH_TIMEOUT(storedFavorites(), expected, 10000);
    }
};

QTEST_MAIN(InstanceTest)
#include "window_instance_test.moc"
