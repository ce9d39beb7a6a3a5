// Demo shop at scale: starts the demo server with a large catalogue (10 000
// products by default) on a free loopback port, then times the catalogue
// answers a listing and a search need, over one kept-alive connection, one
// request at a time: a big category's first page, the same sorted, the same
// filtered by a brand and an attribute value, a later page, a search for a
// common word and a search typed in the wrong keyboard layout. Reports the
// start-up time (seeding included), the first answer after it (before any
// warm-up), and the median, p95 and maximum of each kind.
//
// Then, on a shop of the plain seed, an ordinary request (the category tree)
// is timed alone and while 8 other clients sign in without pause (each with
// a wrong password and an address of its own, so that every attempt has a
// password hashed): with the shop's limit of sign-ins per address, and with
// the limit off.
//
//   server_bench [--scale N] [--category SLUG] [--runs N] [--warmup N] [--flood-runs N] [--server PATH]
#include "demo_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int requestTimeoutMs = 10000;

struct Answer {
    int status = 0;
    QByteArray body;
    double ms = 0;
};

// One HTTP/1.1 connection to the server, kept open between requests.
class Connection {
public:
    explicit Connection(quint16 port) : m_port(port) {}

    bool open()
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
        return m_socket.waitForConnected(requestTimeoutMs);
    }

    // GET of a path with its query; none when the answer does not come in time
    // or cannot be read (the connection is then unusable).
    std::optional<Answer> get(const QByteArray &target) { return send("GET", target, {}); }
    std::optional<Answer> send(const QByteArray &method, const QByteArray &target, const QByteArray &body)
    {
        QElapsedTimer clock;
        clock.start();
        QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: application/json\r\n";
        if (!body.isEmpty())
            head += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        m_socket.write(head + "\r\n" + body);
        QDeadlineTimer deadline(requestTimeoutMs);
        QByteArray buffer;
        qsizetype headerEnd = -1;
        qsizetype length = -1;
        while (headerEnd < 0 || buffer.size() < headerEnd + 4 + length) {
            if (!m_socket.bytesAvailable() && !m_socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                return std::nullopt;
            buffer += m_socket.readAll();
            if (headerEnd < 0 && (headerEnd = buffer.indexOf("\r\n\r\n")) >= 0) {
                length = contentLength(buffer.left(headerEnd));
                if (length < 0)
                    return std::nullopt;
            }
        }
        Answer a;
        a.ms = double(clock.nsecsElapsed()) / 1e6;
        a.status = buffer.mid(9, 3).toInt();
        a.body = buffer.mid(headerEnd + 4, length);
        if (buffer.size() > headerEnd + 4 + length)
            return std::nullopt; // more than one answer to one request
        return a;
    }

private:
    static qsizetype contentLength(const QByteArray &head)
    {
        for (const QByteArray &line : head.split('\n')) {
            const QByteArray l = line.trimmed().toLower();
            if (l.startsWith("content-length:"))
                return l.mid(15).trimmed().toLongLong();
        }
        return -1;
    }

    quint16 m_port;
    QTcpSocket m_socket;
};

struct Kind {
    QString name;
    QByteArray target;
    std::vector<double> ms;
    qint64 total = -1; // products in the answer's listing
    qsizetype bytes = 0;
};

double percentile(std::vector<double> v, double share)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto at = size_t(std::max(0.0, std::ceil(share * double(v.size())) - 1));
    return v[std::min(at, v.size() - 1)];
}

QJsonObject jsonOf(const Answer &a) { return QJsonDocument::fromJson(a.body).object(); }

QByteArray encoded(const QString &text) { return QUrl::toPercentEncoding(text); }

struct FloodFigures {
    std::vector<double> ms;   // the ordinary request's times
    int hashed = 0;           // sign-ins answered after a password check
    int limited = 0;          // sign-ins refused by the limit (429)
};

// The ordinary request `runs` times, while `flooders` clients (0: none) sign
// in on connections of their own, each from a thread of its own.
std::optional<FloodFigures> timeDuringFlood(const QStringList &serverOptions, int flooders, int runs)
{
    shop::test::DemoServer server(serverOptions, 60000);
    if (!server.isRunning()) {
        std::fprintf(stderr, "the demo server did not start: %s\n", qPrintable(server.errorText()));
        return std::nullopt;
    }
    std::atomic<bool> stop = false;
    std::atomic<int> hashed = 0;
    std::atomic<int> limited = 0;
    std::vector<std::thread> flood;
    for (int f = 0; f < flooders; ++f) {
        flood.emplace_back([&, f, port = server.port()] {
            Connection c(port);
            if (!c.open())
                return;
            for (int n = 0; !stop; ++n) {
                const QByteArray body = QStringLiteral(R"({"email":"flood-%1-%2@example.com","password":"wrong-password"})")
                                            .arg(f).arg(n).toUtf8();
                const auto a = c.send("POST", "/api/v1/auth/login", body);
                if (!a)
                    return;
                (a->status == 429 ? limited : hashed) += 1;
            }
        });
    }
    std::optional<FloodFigures> out = FloodFigures{};
    Connection timed(server.port());
    if (!timed.open())
        out.reset();
    // The flood under way first.
    if (flooders > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int run = 0; out && run < runs; ++run) {
        const auto a = timed.get("/api/v1/catalog/categories");
        if (!a || a->status != 200)
            out.reset();
        else
            out->ms.push_back(a->ms);
    }
    stop = true;
    for (std::thread &t : flood)
        t.join();
    if (out) {
        out->hashed = hashed;
        out->limited = limited;
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("scale"), QStringLiteral("Products in the shop (0-200000)."), QStringLiteral("N"),
                      QStringLiteral("10000")});
    parser.addOption({QStringLiteral("category"), QStringLiteral("Slug of the category listed."), QStringLiteral("SLUG"),
                      QStringLiteral("hobbi")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Timed requests of each kind (1-500)."), QStringLiteral("N"),
                      QStringLiteral("50")});
    parser.addOption({QStringLiteral("warmup"), QStringLiteral("Untimed requests of each kind first (0-50)."),
                      QStringLiteral("N"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("flood-runs"), QStringLiteral("Timed ordinary requests during the sign-in flood (1-2000)."),
                      QStringLiteral("N"), QStringLiteral("200")});
    parser.addOption({QStringLiteral("server"), QStringLiteral("The demo server to measure (default: the one built with this)."),
                      QStringLiteral("PATH"), QString::fromUtf8(SHOP_BENCH_SERVER)});
    parser.process(app);
    const int runs = std::clamp(parser.value(QStringLiteral("runs")).toInt(), 1, 500);
    const int warmup = std::clamp(parser.value(QStringLiteral("warmup")).toInt(), 0, 50);
    const QString scale = parser.value(QStringLiteral("scale"));
    const QByteArray category = "/api/v1/catalog/categories/" + encoded(parser.value(QStringLiteral("category")));

    qputenv("SHOP_DEMO_SERVER", parser.value(QStringLiteral("server")).toLocal8Bit());
    QElapsedTimer startClock;
    startClock.start();
    shop::test::DemoServer server({QStringLiteral("--scale"), scale}, 300000);
    const qint64 startMs = startClock.elapsed();
    if (!server.isRunning()) {
        std::fprintf(stderr, "the demo server did not start: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    Connection connection(server.port());
    if (!connection.open()) {
        std::fprintf(stderr, "cannot connect to the demo server\n");
        return 1;
    }

    // The first answer after start-up, before any warm-up; it also tells the
    // number of pages and the brands to filter by.
    const auto first = connection.get(category);
    if (!first || first->status != 200) {
        std::fprintf(stderr, "%s answered %d\n", category.constData(), first ? first->status : 0);
        return 1;
    }
    const QJsonObject page = jsonOf(*first);
    const qint64 lastPage = page[QStringLiteral("meta")].toObject()[QStringLiteral("last_page")].toInteger();
    const QJsonArray brands = page[QStringLiteral("brands")].toArray();
    if (brands.isEmpty()) {
        std::fprintf(stderr, "the category has no brands to filter by\n");
        return 1;
    }
    // A brand, and a value the listing still holds within that brand.
    const QByteArray brand = "brand=" + QByteArray::number(brands.first().toObject()[QStringLiteral("id")].toInteger());
    const auto withBrand = connection.get(category + "?" + brand);
    if (!withBrand || withBrand->status != 200) {
        std::fprintf(stderr, "the brand filter failed\n");
        return 1;
    }
    QByteArray filter = brand;
    for (const QJsonValue &facet : jsonOf(*withBrand)[QStringLiteral("facets")].toArray()) {
        const QJsonArray values = facet.toObject()[QStringLiteral("values")].toArray();
        if (!values.isEmpty()) {
            filter += "&attr=" + QByteArray::number(values.first().toObject()[QStringLiteral("id")].toInteger());
            break;
        }
    }

    std::vector<Kind> kinds = {
        {QStringLiteral("category, page 1"), category, {}},
        {QStringLiteral("category, sorted by price"), category + "?sort=price_asc", {}},
        {QStringLiteral("category, brand + attribute"), category + "?" + filter, {}},
        {QStringLiteral("category, page %1").arg(std::max<qint64>(1, lastPage / 2)),
         category + "?page=" + QByteArray::number(std::max<qint64>(1, lastPage / 2)), {}},
        {QStringLiteral("search \"чай\""), "/api/v1/catalog/search?q=" + encoded(QStringLiteral("чай")), {}},
        {QStringLiteral("search \"xfqybr\" (layout)"), "/api/v1/catalog/search?q=xfqybr", {}},
    };
    // Rounds of every kind in turn, so that a slow spell of the machine hits all alike.
    for (int round = 0; round < warmup + runs; ++round) {
        for (Kind &kind : kinds) {
            const auto answer = connection.get(kind.target);
            if (!answer || answer->status != 200) {
                std::fprintf(stderr, "%s: %s\n", kind.target.constData(),
                             answer ? qPrintable(QStringLiteral("status %1").arg(answer->status)) : "no answer in time");
                return 1;
            }
            if (round < warmup)
                continue;
            kind.ms.push_back(answer->ms);
            if (kind.total < 0) {
                kind.total = jsonOf(*answer)[QStringLiteral("meta")].toObject()[QStringLiteral("total")].toInteger();
                kind.bytes = answer->body.size();
            }
        }
    }

    std::printf("demo shop, --scale %s: started in %lld ms (seeding included); first category answer %.1f ms\n",
                qPrintable(scale), qint64(startMs), first->ms);
    std::printf("%d timed requests of each kind after %d untimed, one connection, in ms\n", runs, warmup);
    std::printf("%-36s %8s %8s %8s %8s %8s\n", "request", "median", "p95", "max", "total", "bytes");
    for (const Kind &kind : kinds) {
        std::printf("%-36s %8.2f %8.2f %8.2f %8lld %8lld\n", qPrintable(kind.name), percentile(kind.ms, 0.5),
                    percentile(kind.ms, 0.95), percentile(kind.ms, 1.0), qint64(kind.total), qint64(kind.bytes));
    }
    std::printf("target: median within 25 ms for every kind\n");

    const int floodRuns = std::clamp(parser.value(QStringLiteral("flood-runs")).toInt(), 1, 2000);
    struct Case {
        const char *name;
        QStringList options;
        int flooders;
    };
    const Case cases[] = {
        {"alone", {}, 0},
        {"8 clients signing in, limit per address", {}, 8},
        {"8 clients signing in, no limit", {QStringLiteral("--sign-ins-per-minute"), QStringLiteral("0")}, 8},
    };
    std::printf("\nGET /api/v1/catalog/categories, %d times, plain seed, in ms\n", floodRuns);
    std::printf("%-42s %8s %8s %8s %9s %9s\n", "while", "median", "p95", "max", "hashed", "refused");
    for (const Case &c : cases) {
        const auto figures = timeDuringFlood(c.options, c.flooders, floodRuns);
        if (!figures) {
            std::fprintf(stderr, "%s: the ordinary request failed\n", c.name);
            return 1;
        }
        std::printf("%-42s %8.2f %8.2f %8.2f %9d %9d\n", c.name, percentile(figures->ms, 0.5), percentile(figures->ms, 0.95),
                    percentile(figures->ms, 1.0), figures->hashed, figures->limited);
    }
    return 0;
}
