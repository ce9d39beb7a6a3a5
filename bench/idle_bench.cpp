// What the client costs while nobody touches it: the processor time of the
// whole client process (every thread) and the frames it draws over a quiet
// spell on each screen: the home screen, a product page reached from it, the
// home screen in a minimised window and in a window in the background, at
// the width asked for (1280 by default: the wide shell with its drifting
// mesh). The demo shop runs as a process of its own and is not counted.
// Run it where the window tests run (a display and a D-Bus session with an
// unlocked keyring):
//   build/bench/idle_bench [--seconds 10] [--width 1280]
#include "app/qml_plugins.h"
#include "app/shop_app.h"
#include "client_config.h"
#include "client_window.h"
#include "demo_server.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "ui/effects/ambient_clock.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace shop;

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        wait(50);
    }
    return true;
}

// Processor time in % of one core and frames per second over `seconds`.
void measure(const char *screen, QQuickWindow *window, int seconds)
{
    int frames = 0;
    const auto counting = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    QElapsedTimer wall;
    const double cpuBefore = cpuSeconds();
    wall.start();
    wait(seconds * 1000);
    const double cpu = cpuSeconds() - cpuBefore;
    const double elapsed = double(wall.elapsed()) / 1000.0;
    QObject::disconnect(counting);
    std::printf("%-40s %6.2f %% of a core %6.1f frames/s %3d ambient clocks ticking\n", screen, 100.0 * cpu / elapsed,
                frames / elapsed, AmbientClock::ticking());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("length of each quiet spell (default 10)"), QStringLiteral("s"), QStringLiteral("10")});
    parser.addOption({QStringLiteral("width"), QStringLiteral("window width (default 1280)"), QStringLiteral("px"), QStringLiteral("1280")});
    parser.process(app);
    const int seconds = std::max(1, parser.value(QStringLiteral("seconds")).toInt());
    const int width = std::max(360, parser.value(QStringLiteral("width")).toInt());
    if (qEnvironmentVariableIsEmpty("SHOP_DEMO_SERVER"))
        qputenv("SHOP_DEMO_SERVER", SHOP_BENCH_SERVER);

    test::DemoServer server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "the demo shop did not start: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    QTemporaryDir dir;
    ShopApp client(test::clientConfig(server.apiUrl(), dir));
    QQuickWindow *window = test::openClient(client, width);
    if (!window) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
    }
    window->requestActivate();
    const auto homeShown = [window] { return test::findText(window, QStringLiteral("Все разделы")) != nullptr; };
    if (!waitFor(homeShown, 60000) || !waitFor([window] { return window->isActive(); }, 5000)) {
        std::fprintf(stderr, "the home screen did not come up in an active window\n");
        return 1;
    }
    std::printf("idle for %d s on each screen, window %d px wide, %s renderer\n", seconds, width,
                qPrintable(QQuickWindow::sceneGraphBackend().isEmpty() ? QStringLiteral("default") : QQuickWindow::sceneGraphBackend()));
    wait(3000); // photos, entrances and the first layout settle
    measure("home", window, seconds);

    const HomeData *home = client.scope()->catalogLoaders().home->state().value();
    if (!home || home->rails.isEmpty() || home->rails.first().products.isEmpty()) {
        std::fprintf(stderr, "the home screen has no rail to open a product from\n");
        return 1;
    }
    client.router()->push(Routes::product(home->rails.first().products.first().slug));
    wait(3000);
    measure("product page reached from home", window, seconds);
    client.router()->pop();
    wait(2000);
    measure("home again", window, seconds);

    window->showMinimized();
    wait(1000);
    measure("home, window minimised", window, seconds);
    window->showNormal();
    window->requestActivate();
    waitFor([window] { return window->isActive(); }, 5000);
    wait(1000);

    QWindow other;
    other.resize(200, 200);
    other.show();
    other.requestActivate();
    if (waitFor([&other] { return other.isActive(); }, 5000)) {
        wait(1000);
        measure("home, window in the background", window, seconds);
    } else {
        std::printf("%-40s (the display gave another window no focus)\n", "home, window in the background");
    }
    return 0;
}
