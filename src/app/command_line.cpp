/*
 * Turns a launch's argument list into a CommandLine. The arguments pass through three stages:
 * options meant for Qt's window system are dropped, the spelling of the remaining options is
 * checked, and only then does QCommandLineParser read their values. A failed check returns at once
 * with a message. The help text comes from the same option table as the parsing, so the two can't
 * drift apart.
 */
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace shop {

namespace {

// Shared by the option table, the spelling check and the lookups. The value rule in
// parseCommandLine spells "--route" out by itself, so renaming this option means changing both.
const QString kRouteOption = QStringLiteral("route");
const QString kNewWindowOption = QStringLiteral("new-window");

// The options, for parsing and for the help text alike.
void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Магазин — приложение интернет-магазина."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Показать эту справку и выйти.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Показать версию и выйти.")));
    parser.addOption(QCommandLineOption(kRouteOption,
                                        QStringLiteral("Открыть окно на странице приложения, например "
                                                       "--route=/cart или --route=/p/<товар>."),
                                        QStringLiteral("путь")));
    parser.addOption(QCommandLineOption(kNewWindowOption,
                                        QStringLiteral("Открыть новое окно уже запущенного приложения.")));
    // Serves the help text only; the parser accepts any number of positional arguments without it.
    parser.addPositionalArgument(QStringLiteral("ссылки"),
                                 QStringLiteral("Ссылки на страницы магазина (адреса сайта или ru.magazin.shop:) — "
                                                "открываются в приложении."),
                                 QStringLiteral("[ссылки…]"));
}

// The options as they may be written: long ones with two dashes (a value
// after "=" or as the next argument), the short ones alone.
bool knownOption(const QString &argument)
{
    static const QStringList longNames{QStringLiteral("help"), QStringLiteral("version"), kRouteOption,
                                       kNewWindowOption};
    static const QStringList shortNames{QStringLiteral("-h"), QStringLiteral("-v")};
    // Cuts at the first "=", so "--route=/a=b" is looked up as "route" and the value is not judged
    // here.
    if (argument.startsWith(QLatin1String("--")))
        return longNames.contains(argument.mid(2).section(QLatin1Char('='), 0, 0));
    // Short options must match whole: "-hv" is refused here although the parser would read it as
    // "-h -v".
    return shortNames.contains(argument);
}

// Qt's own options for the window system, which the toolkit takes from the
// command line itself; each is followed by its value.
bool qtOptionWithValue(const QString &argument)
{
    static const QStringList names{QStringLiteral("platform"), QStringLiteral("platformtheme"),
                                   QStringLiteral("display"), QStringLiteral("name"),
                                   QStringLiteral("session"), QStringLiteral("style"),
                                   QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"),
                                   QStringLiteral("qwindowicon")};
    if (!argument.startsWith(QLatin1Char('-')))
        return false;
    // One dash or two are accepted, but the whole rest must match: "--platform=xcb" is not
    // recognised here and ends up refused as unknown.
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return names.contains(name);
}

CommandLine failed(const QString &message)
{
    CommandLine line;
    line.action = CommandLine::Fail;
    line.error = message;
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    // Qt's own window-system options are left to the toolkit.
    QStringList ours;
    // Given "-platform xcb --route /cart", this leaves "--route /cart".
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--")) {
            // From "--" on everything is copied untouched, so a later "-platform" is a link and
            // keeps its neighbour.
            ours += arguments.mid(i);
            break;
        }
        // A Qt option standing last has no value to skip; it stays in the list and is reported as
        // unknown below.
        if (qtOptionWithValue(arguments.at(i)) && i + 1 < arguments.size())
            ++i;
        else
            ours << arguments.at(i);
    }
    // Every argument that looks like an option is checked before Qt's
    // parser sees it, so that the message names it as it was written.
    for (const QString &argument : ours) {
        if (argument == QLatin1String("--"))
            break;
        // Links, a lone "-" and a route given as its own argument pass unchecked. A separate route
        // value that begins with a dash is checked as an option.
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (!knownOption(argument))
            return failed(QStringLiteral("Неизвестный параметр: %1").arg(name));
        // The two differ only when "=" is present, so "--help=1" is refused here.
        if (name != argument && name != QLatin1String("--route"))
            return failed(QStringLiteral("Параметр %1 пишется без значения").arg(name));
    }
    QCommandLineParser parser;
    describe(parser);
    // The parser skips the first entry as the program name, hence the placeholder. Unknown options
    // are gone by now, which leaves a "--route" with nothing after it as the failure to report.
    if (!parser.parse(QStringList{QStringLiteral("magazin")} + ours))
        return failed(QStringLiteral("Параметру --route нужен путь, например --route=/cart"));

    CommandLine line;
    // Help wins when both options are given.
    if (parser.isSet(QStringLiteral("help")))
        line.action = CommandLine::ShowHelp;
    else if (parser.isSet(QStringLiteral("version")))
        line.action = CommandLine::ShowVersion;
    if (parser.isSet(kRouteOption))
        line.route = parser.values(kRouteOption).constLast();
    line.newWindow = parser.isSet(kNewWindowOption);
    line.links = parser.positionalArguments();
    return line;
}

QString commandLineHelp()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

QString versionText() { return QStringLiteral("Магазин %1").arg(QStringLiteral(SHOP_PROJECT_VERSION)); }

} // namespace shop
