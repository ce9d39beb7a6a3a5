#include "listing_drive.h"

#include "app/qml_plugins.h"
#include "app/shop_app.h"
#include "client_config.h"
#include "client_window.h"
#include "features/catalog/category_model.h"
#include "features/product/product_model.h"
#include "frame_clock.h"
#include "proc_memory.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <malloc.h>

using namespace shop;

namespace bench {

namespace {

// The scroll moves the grid once per tick, about 60 times a second.
constexpr int kTickMs = 16;
// How long a listing held at the end of its cards may go without asking for
// the next page before the scroll gives up.
constexpr int kStuckMs = 5000;

void value(const char *name, double number)
{
    std::printf("value %s %.3f\n", name, number);
    std::fflush(stdout);
}

void fail(const QString &text)
{
    std::printf("fail %s\n", qPrintable(text));
    std::fflush(stdout);
}

void info(const QString &text)
{
    std::printf("info %s\n", qPrintable(text));
    std::fflush(stdout);
}

// Lets the window take in and draw what is still arriving (photos, entrance
// animations) before a figure is read.
void settle(int ms) { QTest::qWait(ms); }

bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, test::contentTimeoutMs); }

bool homeShown(QQuickWindow *window)
{
    QQuickItem *page = test::findNamed(window, QStringLiteral("homePage"));
    return page && test::isShown(page) && !test::isShown(test::findNamed(window, QStringLiteral("homeSkeleton")));
}

// The listing on the page on top: its grid and its view-model.
struct Listing {
    QQuickItem *grid = nullptr;
    CategoryModel *model = nullptr;

    // The first page is in and the grid has laid out every card it was given.
    bool ready() const { return model && model->hasContent() && grid->property("laidOut").toBool(); }
    double number(const char *property) const { return grid->property(property).toDouble(); }
};

Listing listingOnTop(QQuickWindow *window)
{
    QQuickItem *screen = test::topScreen(window);
    const QList<QQuickItem *> grids = screen ? test::findItems(screen, [](QQuickItem *item) {
        return item->objectName() == QLatin1String("categoryGrid");
    }) : QList<QQuickItem *>();
    if (grids.isEmpty())
        return {};
    return {grids.first(), qobject_cast<CategoryModel *>(grids.first()->property("listing").value<QObject *>())};
}

ProductModel *productOnTop(QQuickWindow *window)
{
    QQuickItem *screen = test::topScreen(window);
    auto *model = screen ? screen->findChild<ProductModel *>() : nullptr;
    return model && model->hasContent() ? model : nullptr;
}

// How a scroll from the top to the end and back went.
struct ScrollFigures {
    bool finished = false;
    QString fault;
    qint64 downMs = 0;
    qint64 upMs = 0;
    double distance = 0;
    int holds = 0;
    qint64 heldMs = 0;
};

// Moves the grid `step` px per tick towards its end; where the cards shown
// end before the listing's last page, it holds until the next page is in.
// At the end of the last page it turns and goes back to the top. Every move
// sets the grid's position as its scroll bar does, and is timed into the
// frame that shows it.
ScrollFigures scrollThrough(const Listing &listing, FrameClock &clock, int step, int limitMs)
{
    ScrollFigures f;
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(kTickMs);
    QElapsedTimer elapsed;
    elapsed.start();
    QElapsedTimer stepTimer;
    bool down = true;
    qint64 holdSince = -1;
    auto finish = [&](const QString &fault) {
        f.fault = fault;
        f.finished = fault.isEmpty();
        ticker.stop();
        loop.quit();
    };
    auto endHold = [&] {
        if (holdSince >= 0)
            f.heldMs += elapsed.elapsed() - holdSince;
        holdSince = -1;
    };
    listing.grid->setProperty("userScrolled", true);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (elapsed.elapsed() > limitMs)
            return finish(QStringLiteral("the scroll did not finish within %1 s (at %2 px of %3)")
                              .arg(limitMs / 1000)
                              .arg(listing.number("offset"))
                              .arg(listing.number("endY") - listing.number("startY")));
        const double top = listing.number("startY");
        const double end = listing.number("endY");
        const double y = listing.number("contentY");
        CategoryModel *model = listing.model;
        if (down && y >= end - 0.5) {
            if (model->page() < model->lastPage() || model->loadingMore() || !listing.ready()) {
                if (holdSince < 0) {
                    holdSince = elapsed.elapsed();
                    ++f.holds;
                } else if (!model->loadingMore() && elapsed.elapsed() - holdSince > kStuckMs) {
                    return finish(QStringLiteral("the listing stopped asking for pages at page %1 of %2")
                                      .arg(model->page())
                                      .arg(model->lastPage()));
                }
                return;
            }
            endHold();
            down = false;
            f.downMs = elapsed.elapsed();
        }
        endHold();
        if (!down && y <= top + 0.5) {
            f.upMs = elapsed.elapsed() - f.downMs;
            return finish({});
        }
        const double target = down ? std::min(end, y + step) : std::max(top, y - step);
        stepTimer.start();
        listing.grid->setProperty("contentY", target);
        clock.addWork(stepTimer.nsecsElapsed());
        f.distance += std::abs(target - y);
    });
    ticker.start();
    loop.exec();
    return f;
}

// The memory figures of this process now, named `<prefix>-pss-kb` and so on:
// its PSS, the anonymous part of it, and the heap in use and held free by the
// allocator.
void reportMemory(const char *prefix)
{
    const QByteArray base(prefix);
    const struct mallinfo2 heap = mallinfo2();
    value((base + "-pss-kb").constData(), double(pssKb()));
    value((base + "-anon-kb").constData(), double(anonPssKb()));
    value((base + "-heap-used-kb").constData(), double(heap.uordblks + heap.hblkhd) / 1024.0);
    value((base + "-heap-free-kb").constData(), double(heap.fordblks) / 1024.0);
    // For study: the whole memory map at this point, mapping by mapping,
    // and the allocator's account of each of its arenas (free chunks and
    // their bytes, what it holds from the system), when SHOP_BENCH_SMAPS
    // names a folder (<folder>/<prefix>.smaps, <folder>/<prefix>.malloc.xml).
    const QString folder = qEnvironmentVariable("SHOP_BENCH_SMAPS");
    if (folder.isEmpty())
        return;
    QFile map(QStringLiteral("/proc/self/smaps"));
    QFile copy(folder + QLatin1Char('/') + QString::fromLatin1(base) + QStringLiteral(".smaps"));
    if (map.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
        copy.write(map.readAll());
    const QString arenas = folder + QLatin1Char('/') + QString::fromLatin1(base) + QStringLiteral(".malloc.xml");
    if (FILE *xml = std::fopen(QFile::encodeName(arenas).constData(), "w")) {
        malloc_info(0, xml);
        std::fclose(xml);
    }
}

void reportSeries(const char *name, const std::vector<double> &ms)
{
    const QByteArray base(name);
    value((base + "-median-ms").constData(), percentile(ms, 50));
    value((base + "-p95-ms").constData(), percentile(ms, 95));
    value((base + "-max-ms").constData(), percentile(ms, 100));
}

int driveScroll(ShopApp &app, QQuickWindow *window, const ListingOptions &o)
{
    if (!waitFor([&] { return homeShown(window); })) {
        fail(QStringLiteral("the home screen did not show its content"));
        return 2;
    }
    settle(1500);
    reportMemory("before");

    app.router()->push(Routes::category(o.category));
    Listing listing;
    if (!waitFor([&] {
            listing = listingOnTop(window);
            return listing.ready();
        })) {
        fail(QStringLiteral("the listing of \"%1\" did not show its first page").arg(o.category));
        return 2;
    }
    settle(1000);
    value("columns", listing.number("columns"));
    value("cell-height", listing.number("cellHeight"));
    // The pointer rests over the middle of the grid, where a shopper's is
    // while scrolling with the wheel: the tiles pass under it.
    const QPointF centre = listing.grid->mapToScene(QPointF(listing.grid->width() / 2, listing.grid->height() / 2));
    QCursor::setPos(window->mapToGlobal(centre.toPoint()));
    settle(300);
    value("pointer-on-grid", listing.grid->contains(listing.grid->mapFromGlobal(QCursor::pos())) ? 1 : 0);

    FrameClock clock(window);
    clock.start();
    const ScrollFigures f = scrollThrough(listing, clock, o.step, o.limitSeconds * 1000);
    clock.stop();
    if (!f.finished)
        fail(f.fault);

    value("frames", double(clock.work().size()));
    reportSeries("work", clock.work());
    reportSeries("step", clock.driverWork());
    reportSeries("polish", clock.polish());
    reportSeries("sync", clock.sync());
    reportSeries("render", clock.render());
    reportSeries("flush", clock.flush());
    reportSeries("interval", clock.intervals());
    value("intervals", double(clock.intervals().size()));
    value("late-frames", double(std::count_if(clock.intervals().begin(), clock.intervals().end(),
                                              [](double ms) { return ms > 2 * 1000.0 / 60.0; })));
    value("down-ms", double(f.downMs));
    value("up-ms", double(f.upMs));
    value("distance-px", f.distance);
    value("holds", f.holds);
    value("held-ms", double(f.heldMs));
    value("cards", listing.model->cards()->count());
    value("pages", double(listing.model->page()));
    value("last-page", double(listing.model->lastPage()));

    settle(1500);
    reportMemory("after");
    value("peak-rss-kb", double(peakRssKb()));
    return f.finished ? 0 : 2;
}

int driveBrowse(ShopApp &app, QQuickWindow *window, const ListingOptions &o)
{
    Router *router = app.router();
    if (!waitFor([&] { return homeShown(window); })) {
        fail(QStringLiteral("the home screen did not show its content"));
        return 2;
    }
    settle(1500);
    reportMemory("home");
    qint64 mostPss = 0;
    int pagesSeen = 0;
    int productsSeen = 0;
    int productsLeft = o.browseProducts;
    const auto categories = int(o.browseCategories.size());
    for (int c = 0; c < categories; ++c) {
        const QString slug = o.browseCategories.at(c);
        router->push(Routes::category(slug));
        Listing listing;
        if (!waitFor([&] {
                listing = listingOnTop(window);
                return listing.ready() && listing.model->slug() == slug;
            })) {
            fail(QStringLiteral("the listing of \"%1\" did not show its first page").arg(slug));
            return 2;
        }
        settle(600);
        // Down to the end of the cards shown, where the grid asks for the next page.
        for (qint64 page = 2; page <= 3 && page <= listing.model->lastPage(); ++page) {
            listing.grid->setProperty("userScrolled", true);
            listing.grid->setProperty("contentY", listing.number("endY"));
            if (!waitFor([&] { return listing.model->page() >= page && !listing.model->loadingMore() && listing.ready(); })) {
                fail(QStringLiteral("page %1 of \"%2\" did not arrive").arg(page).arg(slug));
                return 2;
            }
            settle(600);
        }
        pagesSeen += int(listing.model->page());
        mostPss = std::max(mostPss, pssKb());

        // This category's share of the product pages, opened from cards
        // spread over the pages shown, each closed again.
        const int share = (productsLeft + (categories - c - 1)) / (categories - c);
        const QList<ProductCard> cards = listing.model->cards()->cards();
        for (int k = 0; k < share && !cards.isEmpty(); ++k) {
            const QString product = cards.at(qsizetype(k) * cards.size() / share).slug;
            router->push(Routes::product(product));
            if (!waitFor([&] { return productOnTop(window); })) {
                fail(QStringLiteral("the product page of \"%1\" did not show its content").arg(product));
                return 2;
            }
            settle(800);
            mostPss = std::max(mostPss, pssKb());
            ++productsSeen;
            router->pop();
            if (!waitFor([&] { return listingOnTop(window).model == listing.model; })) {
                fail(QStringLiteral("the listing of \"%1\" did not come back").arg(slug));
                return 2;
            }
        }
        productsLeft -= share;
        router->pop();
        if (!waitFor([&] { return router->routeName() == QLatin1String("home") && homeShown(window); })) {
            fail(QStringLiteral("the home screen did not come back"));
            return 2;
        }
        settle(400);
    }
    // At rest: the client collects the script engine's garbage and gives
    // its free heap back 1.7 s after the last page change.
    settle(2500);
    reportMemory("browsed");
    value("browse-most-pss-kb", double(std::max(mostPss, pssKb())));
    value("peak-rss-kb", double(peakRssKb()));
    // What the PSS would be if the allocator gave its free pages back: the
    // part of the figure the client no longer holds.
    malloc_trim(0);
    value("trimmed-pss-kb", double(pssKb()));
    value("categories", categories);
    value("pages", pagesSeen);
    value("products", productsSeen);
    return 0;
}

} // namespace

int runDrive(int argc, char **argv)
{
    QGuiApplication gui(argc, argv);
    QCommandLineParser parser;
    addListingOptions(parser);
    parser.process(gui);
    const ListingOptions o = readListingOptions(parser);
    if (o.drive != QLatin1String("scroll") && o.drive != QLatin1String("browse")) {
        fail(QStringLiteral("unknown drive \"%1\"").arg(o.drive));
        return 1;
    }

    QTemporaryDir dir;
    ShopApp app(test::clientConfig(QUrl(o.apiUrl), dir));
    QQuickWindow *window = test::openClient(app, 1280);
    if (!window) {
        fail(QStringLiteral("the client's window did not open"));
        return 2;
    }
    const bool software = window->rendererInterface()
        && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (!software)
        fail(QStringLiteral("the window does not draw with the software renderer"));
    info(QStringLiteral("window %1x%2").arg(window->width()).arg(window->height()));

    return o.drive == QLatin1String("scroll") ? driveScroll(app, window, o) : driveBrowse(app, window, o);
}

} // namespace bench
