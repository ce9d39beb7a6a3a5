/*
 * Turns the command line into an Options value and writes the usage text. parseOptions walks the
 * arguments once, looks up each option that takes a value in a local table, and lets the entry's
 * function check the text and write it into the one Options being filled. The number helpers
 * return none for text they reject, which the table turns into a refusal, and the first refusal
 * ends the parse with a message instead of options. The default data path is not filled in by the
 * parser: without "--data" the field stays empty, and only the usage text here asks for that path.
 */
#include "options.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <functional>

namespace demo {

namespace {

// Both bounds are accepted. Text that is no decimal number ("80x", an empty string) or overflows
// 64 bits clears `ok`, so it ends as none just like a number out of range: "70000" with bounds 0
// and 65535 gives none.
std::optional<qint64> wholeNumber(const QString &text, qint64 lo, qint64 hi)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < lo || v > hi)
        return std::nullopt;
    return v;
}

std::optional<double> share(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || v < 0 || v > 1)
        return std::nullopt;
    return v;
}

} // namespace

QString defaultDataFile()
{
    // Qt builds this path from the application's organization and name, so those must be set
    // before the call. It returns an empty string when it can't determine a location, hence the
    // fallback under the home directory. The directory is not created here.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/shop-demo-server");
    return dir + QStringLiteral("/demo-shop.sqlite");
}

// Either `options` is set and `error` is empty, or the reverse. A repeated option overwrites its
// earlier value, so the last one wins. "--help" does not stop the walk: a wrong argument after it
// still makes the whole parse fail.
ParsedOptions parseOptions(const QStringList &arguments)
{
    Options o;
    // Each option with a value: how to store the value, and what it must look like.
    struct ValueOption {
        const char *name;
        // Worded to fit both messages below, after "expects" and in the brackets after "needs a
        // value".
        const char *expects;
        // Returns false to refuse the value. The functions hold `o` by reference, so the table
        // must not outlive this call.
        std::function<bool(const QString &)> apply;
    };
    const QList<ValueOption> valued = {
        {"--port", "a port number 0-65535", [&](const QString &v) {
             auto n = wholeNumber(v, 0, 65535);
             // Stored only after the range check, so the narrowing cast can't lose anything; the
             // same holds for the other numeric options.
             if (n) o.port = quint16(*n);
             return bool(n);
         }},
        {"--data", "a file path", [&](const QString &v) {
             // Storing before the check does no harm, since a refusal drops `o` altogether. Empty
             // text is refused because an empty dataFile already means the default.
             o.dataFile = v;
             return !v.isEmpty();
         }},
        {"--latency-ms", "milliseconds 0-60000", [&](const QString &v) {
             auto n = wholeNumber(v, 0, 60000);
             if (n) o.latencyMs = int(*n);
             return bool(n);
         }},
        {"--fail-rate", "a share between 0 and 1", [&](const QString &v) {
             auto p = share(v);
             if (p) o.failRate = *p;
             return bool(p);
         }},
        {"--malformed-rate", "a share between 0 and 1", [&](const QString &v) {
             auto p = share(v);
             if (p) o.malformedRate = *p;
             return bool(p);
         }},
        {"--drop-rate", "a share between 0 and 1", [&](const QString &v) {
             auto p = share(v);
             if (p) o.dropRate = *p;
             return bool(p);
         }},
        {"--force-401", "a count 0-1000000", [&](const QString &v) {
             auto n = wholeNumber(v, 0, 1000000);
             if (n) o.force401 = int(*n);
             return bool(n);
         }},
        {"--seed", "a number 0-4294967295", [&](const QString &v) {
             // The upper bound is the largest quint32, so every accepted number fits the seed.
             auto n = wholeNumber(v, 0, 4294967295LL);
             if (n) o.seed = quint32(*n);
             return bool(n);
         }},
        {"--scale", "a product count 0-200000", [&](const QString &v) {
             auto n = wholeNumber(v, 0, 200000);
             if (n) o.scale = int(*n);
             return bool(n);
         }},
        {"--sign-ins-per-minute", "a count 0-100000", [&](const QString &v) {
             auto n = wholeNumber(v, 0, 100000);
             if (n) o.signInsPerMinute = int(*n);
             return bool(n);
         }},
        {"--chat-delay-ms", "milliseconds 0-600000", [&](const QString &v) {
             auto n = wholeNumber(v, 0, 600000);
             if (n) o.chatDelayMs = int(*n);
             return bool(n);
         }},
        {"--site-url", "an http or https address without a path", [&](const QString &v) {
             const QUrl url(v, QUrl::StrictMode);
             o.siteUrl = v;
             // A lone trailing slash already counts as a path and is refused. What is stored is
             // the text as typed, not QUrl's form of it.
             return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
                    && !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment();
         }},
    };

    for (int i = 0; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        // Flags are compared whole, before any split at "=", so "--reset=1" is not taken for the
        // flag and ends as an unknown option.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        if (arg == QLatin1String("--reset")) {
            o.reset = true;
            continue;
        }
        QString value;
        bool inlineValue = false;
        const int eq = arg.indexOf(QLatin1Char('='));
        // Only the first "=" splits: "--data=a=b.sqlite" has it at index 6 and gives "--data" and
        // "a=b.sqlite". An index above 2 means at least one character of name after the dashes, so
        // "--=5" stays whole and matches nothing.
        if (arg.startsWith(QLatin1String("--")) && eq > 2) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
            inlineValue = true;
        }
        const ValueOption *match = nullptr;
        for (const ValueOption &v : valued) {
            if (arg == QLatin1String(v.name))
                match = &v;
        }
        if (!match)
            return {std::nullopt, QStringLiteral("unknown option: %1").arg(arguments[i])};
        // Tested by the flag, not by an empty value: "--port=" has an empty inline value, which is
        // refused, and must not swallow the next argument.
        if (!inlineValue) {
            if (i + 1 >= arguments.size())
                return {std::nullopt, QStringLiteral("%1 needs a value (%2)").arg(arg, QLatin1String(match->expects))};
            // Moving `i` on keeps the value from being read as an option in the next round. It is
            // taken whatever it looks like: "--port --reset" fails as a bad port.
            value = arguments[++i];
        }
        if (!match->apply(value))
            return {std::nullopt, QStringLiteral("%1 expects %2, got \"%3\"").arg(arg, QLatin1String(match->expects), value)};
    }
    return {o, {}};
}

QString helpText()
{
    // The port fills %1 first and the path %2 last, so a percent sign inside the path is not taken
    // for a placeholder. The other defaults are plain text here and must be changed together with
    // those in Options.
    return QStringLiteral(
               "Usage: shop-demo-server [options]\n"
               "\n"
               "A demo shop: the shop API under /api/v1 and the shop's web pages, on 127.0.0.1 only.\n"
               "\n"
               "Options:\n"
               "  --port N            port to listen on (default %1; 0 picks a free port)\n"
               "  --data FILE         SQLite database file (default %2)\n"
               "  --reset             delete the database and start again from the seed\n"
               "  --chat-delay-ms N   how long the shop takes to answer in the chat (default 3000)\n"
               "  --site-url URL      the address its pages and pictures are given under, for a\n"
               "                      relay in front of it (default: where it listens)\n"
               "  --scale N           seed N products over the same category tree (with --reset;\n"
               "                      at 10000 the category \"hobbi\" lists 1023 of them)\n"
               "  --sign-ins-per-minute N  password checks (sign-in, registration) one client\n"
               "                      address may ask for per minute (default 30; 0: no limit)\n"
               "  --help              show this text\n"
               "\n"
               "Fault injection for tests (all off by default, API requests only):\n"
               "  --latency-ms N      wait N ms before every answer\n"
               "  --fail-rate P       answer a share P (0..1) of requests with 500, 502 or 503\n"
               "  --malformed-rate P  cut the JSON of a share P of answers short\n"
               "  --drop-rate P       close the connection of a share P of requests without answering\n"
               "  --force-401 N       answer the next N requests with 401\n"
               "  --seed N            seed of the fault dice (std::mt19937)\n"
               "\n"
               "Accounts of the seed:\n"
               "  demo@example.com / demo12345      ready to shop: orders, addresses, recipients,\n"
               "                                    notifications, chat and bonus points\n"
               "  blocked@example.com / demo12345   a blocked account (answers 403 account_blocked)\n"
               "\n"
               "Promo codes: SALE10 (10 %), WELCOME300 (300 ₽ from 1 500 ₽); SUMMER2020 has expired.\n")
        .arg(SHOP_DEMO_DEFAULT_PORT)
        .arg(defaultDataFile());
}

} // namespace demo
