// Listing benchmark: a category of a thousand products and more, in the real
// client under Qt Quick's software renderer (which the client chooses on a
// display without direct rendering, as under Xvfb), in a window 1280x860.
//
// The demo shop is seeded with --scale products and put behind a relay that
// counts every API request. A client process (this program again, see
// listing_drive.h) opens on the home screen, then the listing of --category,
// and scrolls its grid from the top to the end at a steady pace, loading
// every page as the grid asks for it, and back to the top. Reported: the
// frame times while scrolling (median, 95th percentile, maximum), the
// requests made (each listing page must be asked for exactly once), and the
// proportional memory (PSS) before the listing and after the scroll. A
// frame's time is the work the GUI thread does for it, the scroll step
// included (frame_clock.h): the software renderer draws on that thread, so a
// frame is ready 60 times a second only if that work stays within 16.7 ms.
// The intervals between frames are reported beside it.
// A second client process browses: the home screen, three categories down to
// their third page and ten product pages; its PSS afterwards is set beside
// that of the bare software-rendered window (bare_window) measured in the same
// run.
//
// Each client runs in a process of its own so that each memory figure is of
// a fresh client; the relay stays in this process, out of the client's frames
// and memory. Product photos are fetched from the shop directly and are not
// counted as requests.
//
// Targets: p95 frame work <= 16.7 ms while scrolling; PSS after browsing
// within 80 MB of the bare window; no listing page asked for twice.
// Exit code: 0 every target met, 3 a target missed, 2 a drive did not run to
// its end, 1 the shop or the relay could not start.
//
//   listing_bench [--category hobbi] [--scale 10000] [--step 40]
// It needs a display and a Secret Service: run it where the window tests run
// (Xvfb with a 1920x1200x24 screen, a D-Bus session with an unlocked keyring).
#include "counting_proxy.h"
#include "demo_server.h"
#include "listing_drive.h"
#include "listing_options.h"
#include "proc_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

using namespace bench;

namespace {

constexpr double kFrameTargetMs = 1000.0 / 60.0;
constexpr double kMemoryTargetMb = 80;

double mb(double kb) { return kb / 1024.0; }

const char *verdict(bool met) { return met ? "met" : "MISSED"; }

// One client process: the figures and faults it printed.
struct DriveRun {
    std::map<QString, double> values;
    QStringList faults;
    bool completed = false;

    double operator[](const char *name) const
    {
        const auto it = values.find(QLatin1String(name));
        return it == values.end() ? 0 : it->second;
    }
};

DriveRun runClient(const QString &drive, const QStringList &arguments, const QProcessEnvironment &env, int timeoutMs)
{
    DriveRun run;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray buffer;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        buffer += process.readAllStandardOutput();
        qsizetype nl;
        while ((nl = buffer.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(buffer.left(nl)).trimmed();
            buffer.remove(0, nl + 1);
            const QString kind = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1);
            if (kind == QLatin1String("value")) {
                run.values[rest.section(QLatin1Char(' '), 0, 0)] = rest.section(QLatin1Char(' '), 1).toDouble();
            } else if (kind == QLatin1String("fail")) {
                run.faults << rest;
                std::printf("  [%s] FAIL: %s\n", qPrintable(drive), qPrintable(rest));
            } else if (kind == QLatin1String("info")) {
                std::printf("  [%s] %s\n", qPrintable(drive), qPrintable(rest));
            }
            std::fflush(stdout);
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        run.faults << QStringLiteral("the %1 drive did not end within %2 s").arg(drive).arg(timeoutMs / 1000);
        std::printf("  [%s] FAIL: %s\n", qPrintable(drive), qPrintable(run.faults.last()));
        process.kill();
        process.waitForFinished(5000);
    }
    run.completed = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

// The bare window's PSS once it has drawn its first frame; 0 when it did not.
qint64 barePss(const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral(SHOP_BENCH_BARE), {});
    QElapsedTimer clock;
    clock.start();
    QByteArray seen;
    while (!seen.contains("mark first-frame") && clock.elapsed() < 30000 && process.waitForReadyRead(1000))
        seen += process.readAllStandardOutput();
    qint64 pss = 0;
    if (seen.contains("mark first-frame")) {
        QThread::msleep(300);
        pss = pssKb(QString::number(process.processId()));
    }
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
    return pss;
}

// The API requests among those the relay saw, as "METHOD path?query".
QStringList apiRequests(const CountingProxy &relay)
{
    QStringList out;
    for (const QString &r : relay.requests())
        if (r.contains(QLatin1String(" /api/")))
            out << r;
    return out;
}

// How often each page of the listing of `slug` was asked for, by page number.
std::map<qint64, int> listingPages(const QStringList &requests, const QString &slug)
{
    std::map<qint64, int> pages;
    for (const QString &r : requests) {
        const QUrl url(QStringLiteral("http://shop") + r.section(QLatin1Char(' '), 1));
        if (!url.path().endsWith(QStringLiteral("/catalog/categories/") + slug))
            continue;
        const QString page = QUrlQuery(url).queryItemValue(QStringLiteral("page"));
        ++pages[page.isEmpty() ? 1 : page.toLongLong()];
    }
    return pages;
}

// "GET /api/v1/path ×n" per path, the query left out, most asked first.
QStringList byPath(const QStringList &requests)
{
    std::map<QString, int> counts;
    for (const QString &r : requests)
        ++counts[r.section(QLatin1Char('?'), 0, 0)];
    std::vector<std::pair<QString, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList out;
    for (const auto &[path, n] : sorted)
        out << QStringLiteral("%1 ×%2").arg(path).arg(n);
    return out;
}

QStringList repeated(const QStringList &requests)
{
    QStringList out;
    for (const QString &r : requests)
        if (requests.count(r) > 1 && !out.contains(r))
            out << QStringLiteral("%1 ×%2").arg(r).arg(requests.count(r));
    return out;
}

void printSeries(const char *label, const DriveRun &run, const char *name)
{
    const QByteArray base(name);
    std::printf("    %-44s median %6.2f ms, p95 %6.2f ms, max %7.2f ms\n", label, run[(base + "-median-ms").constData()],
                run[(base + "-p95-ms").constData()], run[(base + "-max-ms").constData()]);
}

// The machine's load average over 1, 5 and 15 minutes.
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}

// The memory figures a drive reported under `prefix` (see reportMemory).
void printMemory(const char *label, const DriveRun &run, const char *prefix)
{
    const QByteArray base(prefix);
    std::printf("  %-42s PSS %6.1f MB (anonymous %6.1f MB); heap in use %6.1f MB, held free %5.1f MB\n", label,
                mb(run[(base + "-pss-kb").constData()]), mb(run[(base + "-anon-kb").constData()]),
                mb(run[(base + "-heap-used-kb").constData()]), mb(run[(base + "-heap-free-kb").constData()]));
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--drive") == 0 || std::strncmp(argv[i], "--drive=", 8) == 0)
            return runDrive(argc, argv);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    addListingOptions(parser);
    parser.process(app);
    const ListingOptions o = readListingOptions(parser);
    if (qEnvironmentVariableIsEmpty("SHOP_DEMO_SERVER"))
        qputenv("SHOP_DEMO_SERVER", SHOP_BENCH_SERVER);

    QElapsedTimer seeding;
    seeding.start();
    shop::test::DemoServer server({QStringLiteral("--scale"), QString::number(o.scale)}, 300000);
    if (!server.isRunning()) {
        std::fprintf(stderr, "the demo shop did not start: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    CountingProxy relay(server.port());
    if (!relay.listen(0)) {
        std::fprintf(stderr, "the relay could not listen: %s\n", qPrintable(relay.errorText()));
        return 1;
    }
    const QString api = QStringLiteral("http://127.0.0.1:%1/api/v1").arg(relay.port());
    std::printf("demo shop with %d products started in %.1f s; relay on %s; load average %s\n", o.scale,
                seeding.elapsed() / 1000.0, qPrintable(api), qPrintable(loadAverage()));
    std::fflush(stdout);

    // Every process draws with the software renderer; all share one fresh
    // cache folder, each client has a fresh profile.
    QTemporaryDir machine;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), machine.filePath(QStringLiteral("cache")));
    auto clientEnv = [&](const QString &name) {
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), machine.filePath(name + QStringLiteral("/config")));
        e.insert(QStringLiteral("XDG_DATA_HOME"), machine.filePath(name + QStringLiteral("/data")));
        return e;
    };

    std::vector<qint64> bare;
    for (int i = 0; i < o.bareRuns; ++i)
        bare.push_back(barePss(env));
    std::sort(bare.begin(), bare.end());
    const qint64 bareKb = bare[bare.size() / 2];

    // The scroll.
    const int scrollTimeoutMs = o.limitSeconds * 1000 + 120000;
    relay.reset();
    std::printf("\nscrolling \"%s\" to its end and back, %d px per 16 ms tick...\n", qPrintable(o.category), o.step);
    std::fflush(stdout);
    const DriveRun scroll = runClient(QStringLiteral("scroll"), driveArguments(o, QStringLiteral("scroll"), api),
                                      clientEnv(QStringLiteral("scroll")), scrollTimeoutMs);
    QCoreApplication::processEvents();
    const QStringList scrollRequests = apiRequests(relay);

    // The browse.
    relay.reset();
    std::printf("browsing: the home screen, %lld categories × 3 pages, %d products...\n",
                qint64(o.browseCategories.size()), o.browseProducts);
    std::fflush(stdout);
    const DriveRun browse = runClient(QStringLiteral("browse"), driveArguments(o, QStringLiteral("browse"), api),
                                      clientEnv(QStringLiteral("browse")), 240000);
    QCoreApplication::processEvents();
    const QStringList browseRequests = apiRequests(relay);
    server.stop();

    // The pages of the listing: each from 1 to the last exactly once.
    const auto lastPage = qint64(scroll["last-page"]);
    const std::map<qint64, int> pages = listingPages(scrollRequests, o.category);
    QStringList pageFaults;
    for (const auto &[page, times] : pages)
        if (times > 1)
            pageFaults << QStringLiteral("page %1 asked for %2 times").arg(page).arg(times);
    for (qint64 page = 1; page <= lastPage; ++page)
        if (!pages.count(page))
            pageFaults << QStringLiteral("page %1 never asked for").arg(page);
    for (const auto &[page, times] : pages)
        if (lastPage > 0 && page > lastPage)
            pageFaults << QStringLiteral("page %1 asked for beyond the last page %2").arg(page).arg(lastPage);

    std::printf("\nlisting \"%s\": %.0f cards on %.0f of %.0f pages, %.0f columns, rows %.0f px high\n",
                qPrintable(o.category), scroll["cards"], scroll["pages"], scroll["last-page"], scroll["columns"],
                scroll["cell-height"]);
    const double movingMs = scroll["down-ms"] + scroll["up-ms"] - scroll["held-ms"];
    std::printf("  scrolled %.0f px: down in %.1f s, back up in %.1f s; %.0f px/s while moving (%d px per 16 ms tick "
                "asks for %.0f)\n",
                scroll["distance-px"], scroll["down-ms"] / 1000.0, scroll["up-ms"] / 1000.0,
                movingMs > 0 ? scroll["distance-px"] / movingMs * 1000.0 : 0.0, o.step, o.step * 1000.0 / 16.0);
    std::printf("  held at the end of the cards shown, waiting for a page: %.0f times, %.0f ms in all\n",
                scroll["holds"], scroll["held-ms"]);
    std::printf("  frames while scrolling: %.0f (software renderer, drawn on the GUI thread)\n", scroll["frames"]);
    printSeries("frame work (scroll step + update to swap):", scroll, "work");
    printSeries("  scroll step (tiles built, handlers run):", scroll, "step");
    printSeries("  update request to afterAnimating (polish):", scroll, "polish");
    printSeries("  to afterSynchronizing (scene graph sync):", scroll, "sync");
    printSeries("  to afterRendering (painting):", scroll, "render");
    printSeries("  to frameSwapped (flush to the window):", scroll, "flush");
    printSeries("frameSwapped intervals while moving:", scroll, "interval");
    std::printf("    intervals over 33.3 ms (a frame or more dropped): %.0f of %.0f\n", scroll["late-frames"],
                scroll["intervals"]);
    std::printf("  API requests: %lld (%.2f per listing page); %s\n", qint64(scrollRequests.size()),
                pages.empty() ? 0.0 : double(scrollRequests.size()) / double(pages.size()),
                qPrintable(byPath(scrollRequests).join(QStringLiteral(", "))));
    if (pageFaults.isEmpty() && lastPage > 0)
        std::printf("  listing pages: 1 to %lld, each asked for once\n", lastPage);
    for (const QString &fault : pageFaults)
        std::printf("  FAIL: %s\n", qPrintable(fault));
    printMemory("on the home screen, before the listing:", scroll, "before");
    printMemory("after the scroll, back at the top:", scroll, "after");
    std::printf("    peak RSS %.1f MB\n", mb(scroll["peak-rss-kb"]));

    const double overBare = mb(browse["browsed-pss-kb"] - double(bareKb));
    std::printf("\nbrowse: the home screen, %.0f categories (%.0f pages in all), %.0f product pages\n",
                browse["categories"], browse["pages"], browse["products"]);
    printMemory("on the home screen at the start:", browse, "home");
    printMemory("after browsing, back on the home screen:", browse, "browsed");
    std::printf("    most PSS seen while browsing %.1f MB; peak RSS %.1f MB; PSS with the allocator's free pages "
                "given back %.1f MB\n",
                mb(browse["browse-most-pss-kb"]), mb(browse["peak-rss-kb"]), mb(browse["trimmed-pss-kb"]));
    std::printf("  bare software-rendered window: PSS %.1f MB (median of %d); after browsing %+.1f MB over it\n",
                mb(double(bareKb)), o.bareRuns, overBare);
    const QStringList browseRepeats = repeated(browseRequests);
    std::printf("  API requests: %lld; repeated: %s\n", qint64(browseRequests.size()),
                browseRepeats.isEmpty() ? "none" : qPrintable(browseRepeats.join(QStringLiteral(", "))));

    // Each target is judged on the figures it needs; a drive that failed
    // leaves its targets unmet.
    const bool scrolled = scroll.completed && scroll.faults.isEmpty();
    const bool browsed = browse.completed && browse.faults.isEmpty() && bareKb > 0;
    const bool framesMet = scrolled && scroll["work-p95-ms"] <= kFrameTargetMs;
    const bool memoryMet = browsed && overBare <= kMemoryTargetMb;
    const bool pagesMet = lastPage > 0 && scroll["pages"] == double(lastPage) && pageFaults.isEmpty();
    std::printf("\nload average at the end %s (the figures are of a machine shared with that load)\n",
                qPrintable(loadAverage()));
    std::printf("\ntargets:\n");
    std::printf("  p95 frame work while scrolling %.2f ms <= 16.7 ms: %s%s\n", scroll["work-p95-ms"],
                verdict(framesMet), scrolled ? "" : " (the scroll did not run to its end)");
    std::printf("  PSS after browsing %+.1f MB over the bare window <= 80 MB: %s%s\n", overBare, verdict(memoryMet),
                browsed ? "" : " (the browse did not run to its end)");
    std::printf("  each listing page asked for once: %s\n", verdict(pagesMet));
    if (!scrolled || !browsed)
        return 2;
    return framesMet && memoryMet && pagesMet ? 0 : 3;
}
