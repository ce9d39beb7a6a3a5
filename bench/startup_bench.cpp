// Start-up benchmark: launches the real client against the demo shop on
// loopback, several times, and reports the medians of the time from process
// start to the first frame and to the home screen drawn with data, the
// proportional and peak memory after scrolling the home screen, and the HTTP
// requests the client made. A bare Qt Quick window (one rectangle) is measured
// in the same run as the toolkit's floor, with the toolkit's default renderer
// (OpenGL, emulated on the processor under Xvfb) and with its software
// renderer, which the client chooses on a display without direct rendering.
//
// Both programs share one machine cache (XDG_CACHE_HOME: the compiled shaders
// of Qt and of the GL driver) made fresh for the benchmark, so the first run
// is a cold start of both, reported alone, and the medians are taken over the
// warm runs after it. Each client run has a fresh profile (config and data).
//
//   startup_bench [--runs N]      (needs a display: run it under xvfb-run)
#include "counting_proxy.h"
#include "proc_memory.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace {

struct Run {
    std::optional<qint64> firstFrameMs;
    std::optional<qint64> homeReadyMs;
    QString renderer;
    qint64 pssKb = 0;
    qint64 peakRssKb = 0;
    QStringList requests;
};

// Waits for "mark <name>" lines; returns the elapsed time of each.
std::map<QString, qint64> waitForMarks(QProcess &process, const QElapsedTimer &clock, const QStringList &names,
                                       int timeoutMs)
{
    std::map<QString, qint64> seen;
    QByteArray buffer;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        const qint64 now = clock.elapsed();
        buffer += process.readAllStandardOutput();
        int nl;
        while ((nl = buffer.indexOf('\n')) >= 0) {
            const QByteArray line = buffer.left(nl).trimmed();
            buffer.remove(0, nl + 1);
            if (line.startsWith("mark "))
                seen.emplace(QString::fromLatin1(line.mid(5)), now);
        }
        if (std::all_of(names.begin(), names.end(), [&](const QString &n) { return seen.count(n); }))
            loop.quit();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return seen;
}

void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

Run runOnce(const QString &program, const QStringList &marks, const QProcessEnvironment &env)
{
    Run run;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    const auto seen = waitForMarks(process, clock, marks, 30000);
    if (seen.count(QStringLiteral("first-frame")))
        run.firstFrameMs = seen.at(QStringLiteral("first-frame"));
    if (seen.count(QStringLiteral("home-ready")))
        run.homeReadyMs = seen.at(QStringLiteral("home-ready"));
    for (const auto &[name, ms] : seen)
        if (name.startsWith(QLatin1String("renderer:")))
            run.renderer = name.mid(9);
    if (process.state() == QProcess::Running) {
        if (!seen.count(QStringLiteral("scrolled")))
            QThread::msleep(300); // the bare window: let it settle before measuring
        run.pssKb = bench::pssKb(QString::number(process.processId()));
        run.peakRssKb = bench::peakRssKb(QString::number(process.processId()));
    }
    stop(process);
    return run;
}

template <class T>
T median(std::vector<T> v)
{
    if (v.empty())
        return T{};
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs of each program, the first one cold (at least 2)."),
                      QStringLiteral("N"), QStringLiteral("6")});
    parser.process(app);
    const int runs = std::max(2, parser.value(QStringLiteral("runs")).toInt());
    QTemporaryDir machineCache;

    // The demo shop on a free port, behind a counting relay on the port the
    // client is built to call.
    QTemporaryDir dir;
    QProcess server;
    server.start(QStringLiteral(SHOP_BENCH_SERVER), {QStringLiteral("--port"), QStringLiteral("0"),
                                                      QStringLiteral("--data"), dir.filePath(QStringLiteral("shop.sqlite"))});
    if (!server.waitForReadyRead(15000)) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }
    const QString line = QString::fromUtf8(server.readLine());
    const auto portMatch = QRegularExpression(QStringLiteral(":(\\d+)\\s*$")).match(line);
    if (!portMatch.hasMatch()) {
        std::fprintf(stderr, "unexpected server line: %s\n", qPrintable(line));
        return 1;
    }
    CountingProxy proxy(quint16(portMatch.captured(1).toUInt()));
    if (!proxy.listen(SHOP_BENCH_SITE_PORT)) {
        std::fprintf(stderr, "port %d is busy (%s): stop the running demo shop first\n", SHOP_BENCH_SITE_PORT,
                     qPrintable(proxy.errorText()));
        return 1;
    }

    std::vector<qint64> bareFrame, barePss, bareSoftwareFrame, bareSoftwarePss, clientFrame, clientHome, clientPss,
        clientPeak;
    QString clientRenderer;
    std::vector<qsizetype> requestCounts;
    QStringList duplicates;
    int clientRuns = 0;
    for (int i = 0; i < runs; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CACHE_HOME"), machineCache.path());
        const bool cold = i == 0;
        Run bare = runOnce(QStringLiteral(SHOP_BENCH_BARE), {QStringLiteral("first-frame")}, env);
        if (bare.firstFrameMs && !cold)
            bareFrame.push_back(*bare.firstFrameMs);
        if (!cold)
            barePss.push_back(bare.pssKb);
        QProcessEnvironment softwareEnv = env;
        softwareEnv.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        Run bareSoftware = runOnce(QStringLiteral(SHOP_BENCH_BARE), {QStringLiteral("first-frame")}, softwareEnv);
        if (bareSoftware.firstFrameMs && !cold)
            bareSoftwareFrame.push_back(*bareSoftware.firstFrameMs);
        if (!cold)
            bareSoftwarePss.push_back(bareSoftware.pssKb);

        // A fresh profile each run: no stored cart, recents or window size.
        QTemporaryDir home;
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("SHOP_STARTUP_MARKS"), QStringLiteral("1"));
        env.insert(QStringLiteral("SHOP_STARTUP_SCROLL"), QStringLiteral("1"));
        proxy.reset();
        Run client = runOnce(QStringLiteral(SHOP_BENCH_CLIENT),
                             {QStringLiteral("first-frame"), QStringLiteral("home-ready"), QStringLiteral("scrolled")}, env);
        QCoreApplication::processEvents();
        if (!client.renderer.isEmpty())
            clientRenderer = client.renderer;
        if (client.homeReadyMs)
            ++clientRuns;
        if (!cold) {
            if (client.firstFrameMs)
                clientFrame.push_back(*client.firstFrameMs);
            if (client.homeReadyMs)
                clientHome.push_back(*client.homeReadyMs);
            clientPss.push_back(client.pssKb);
            clientPeak.push_back(client.peakRssKb);
        }
        QStringList api;
        for (const QString &r : proxy.requests())
            if (r.contains(QLatin1String(" /api/")))
                api << r;
        requestCounts.push_back(api.size());
        for (const QString &r : api)
            if (api.count(r) > 1 && !duplicates.contains(r))
                duplicates << r;
        std::printf("run %d%s: bare %lld ms, %lld kB PSS; client first frame %lld ms, home %lld ms, %lld kB PSS, peak RSS %lld kB, "
                    "API requests: %s\n",
                    i + 1, cold ? " (cold caches)" : "", qint64(bare.firstFrameMs.value_or(-1)), bare.pssKb, qint64(client.firstFrameMs.value_or(-1)),
                    qint64(client.homeReadyMs.value_or(-1)), client.pssKb, client.peakRssKb, qPrintable(api.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }
    stop(server);

    const qint64 bf = median(bareFrame), bp = median(barePss), cf = median(clientFrame), ch = median(clientHome),
                 cp = median(clientPss), cpk = median(clientPeak);
    std::printf("\nmedians over the %d warm runs (run 1, cold, is above)\n", runs - 1);
    const qint64 sf = median(bareSoftwareFrame), sp = median(bareSoftwarePss);
    std::printf("  bare window, OpenGL:            first frame %lld ms, PSS %.1f MB\n", bf, bp / 1024.0);
    std::printf("  bare window, software renderer: first frame %lld ms, PSS %.1f MB\n", sf, sp / 1024.0);
    std::printf("  client (renderer: %s)\n", clientRenderer.isEmpty() ? "?" : qPrintable(clientRenderer));
    std::printf("               first frame %lld ms (%+lld ms over the OpenGL bare window, %+lld over the software one; "
                "target ≤ +150)\n", cf, cf - bf, cf - sf);
    std::printf("               home with data %lld ms (target < 900)\n", ch);
    std::printf("               PSS after scrolling %.1f MB (%+.1f MB over the OpenGL bare window, %+.1f over the "
                "software one; target ≤ +80), peak RSS %.1f MB\n",
                cp / 1024.0, (cp - bp) / 1024.0, (cp - sp) / 1024.0, cpk / 1024.0);
    std::printf("               API requests per start: %lld; repeated: %s\n", qint64(median(requestCounts)),
                duplicates.isEmpty() ? "none" : qPrintable(duplicates.join(QStringLiteral(", "))));
    return clientRuns == runs ? 0 : 2;
}
