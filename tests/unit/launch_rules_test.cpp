// What a launch asks for: the command line read strictly (Russian messages,
// the exit it leads to), the help text in Russian, and a launch request
// carried over the session bus and read back unchanged by the running client.
#include "app/command_line.h"
#include "app/qt_translations.h"
#include "app/single_instance.h"

#include <QDBusVariant>
#include <QTest>

using namespace shop;

// Both types travel as columns of test data, which Qt Test stores through the meta-type system.
// The macro specialises a template at global scope, so it stands outside any namespace and the
// names are written in full.
Q_DECLARE_METATYPE(shop::CommandLine::Action)
Q_DECLARE_METATYPE(shop::LaunchRequest)

class LaunchRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, so the translations are in place when
    // helpIsRussian() looks for Russian headings.
    void initTestCase() { installQtTranslations(); }

    // Fills the table for commandLine(), which Qt Test runs once per row. Cells must follow the
    // column order and types; a plain "" fits the QString columns because Qt Test turns a C string
    // into a QString. The arguments come without a program name.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("newWindow");
        QTest::addColumn<QString>("error");
        using A = CommandLine;
        const QStringList none;
        QTest::newRow("nothing") << none << A::Run << "" << none << false << "";
        QTest::newRow("route") << QStringList{"--route=/cart"} << A::Run << "/cart" << none << false << "";
        QTest::newRow("the last route wins") << QStringList{"--route=/p/x", "--route=/orders"} << A::Run << "/orders"
                                             << none << false << "";
        // The word after --route is taken as its value, so it must not turn up among the links as
        // well.
        QTest::newRow("route value as the next argument") << QStringList{"--route", "/cart"} << A::Run << "/cart"
                                                          << none << false << "";
        // Only the first = separates name from value: " /search?q=a b" arrives whole, with its
        // leading space untrimmed and its second = intact.
        QTest::newRow("route keeps its query and spaces") << QStringList{"--route= /search?q=a b"} << A::Run
                                                          << " /search?q=a b" << none << false << "";
        QTest::newRow("links in order") << QStringList{"ru.magazin.shop:/cart", "https://x/p/y"} << A::Run << ""
                                        << QStringList{"ru.magazin.shop:/cart", "https://x/p/y"} << false << "";
        // What makes an argument an option is the leading dash, not an = inside it.
        QTest::newRow("a link with a query is no option") << QStringList{"ru.magazin.shop://search?q=a=b"} << A::Run
                                                          << "" << QStringList{"ru.magazin.shop://search?q=a=b"}
                                                          << false << "";
        QTest::newRow("new window") << QStringList{"--new-window", "--route=/cart"} << A::Run << "/cart" << none
                                    << true << "";
        // The -- itself is dropped and ends the options. Without it, the same -x is an error, as a
        // later row shows.
        QTest::newRow("after -- a dash is a link") << QStringList{"--", "-x"} << A::Run << "" << QStringList{"-x"}
                                                   << false << "";
        // Each of these three options also takes the word after it. If only the names were
        // skipped, "xcb", ":3" and "n" would be read as links; of seven arguments just the last
        // one remains.
        QTest::newRow("Qt's own options are the toolkit's")
            << QStringList{"-platform", "xcb", "--display", ":3", "-name", "n", "ru.magazin.shop:/cart"} << A::Run
            << "" << QStringList{"ru.magazin.shop:/cart"} << false << "";
        QTest::newRow("help") << QStringList{"--help"} << A::ShowHelp << "" << none << false << "";
        QTest::newRow("short help") << QStringList{"-h"} << A::ShowHelp << "" << none << false << "";
        QTest::newRow("version") << QStringList{"--version"} << A::ShowVersion << "" << none << false << "";
        QTest::newRow("short version") << QStringList{"-v"} << A::ShowVersion << "" << none << false << "";
        // In the failing rows only the action and the error are compared. The other cells are
        // there because a row needs one for each column.
        QTest::newRow("unknown long option") << QStringList{"--foo"} << A::Fail << "" << none << false
                                             << "Неизвестный параметр: --foo";
        // The message names the option without its value. A longer name that merely starts with
        // --route is not accepted as --route.
        QTest::newRow("unknown option with a value") << QStringList{"--routes=/cart"} << A::Fail << "" << none
                                                     << false << "Неизвестный параметр: --routes";
        // A single dash followed by a word is reported as one unknown name, not split into the
        // letters r, o, u, t, e.
        QTest::newRow("single dash word") << QStringList{"-route=/cart"} << A::Fail << "" << none << false
                                          << "Неизвестный параметр: -route";
        QTest::newRow("capitals") << QStringList{"--ROUTE=/cart"} << A::Fail << "" << none << false
                                  << "Неизвестный параметр: --ROUTE";
        // One bad argument fails the whole line, even after a valid route.
        QTest::newRow("unknown after a good one") << QStringList{"--route=/cart", "-x"} << A::Fail << "" << none
                                                  << false << "Неизвестный параметр: -x";
        QTest::newRow("a flag with a value") << QStringList{"--new-window=yes"} << A::Fail << "" << none << false
                                             << "Параметр --new-window пишется без значения";
        QTest::newRow("route without its value") << QStringList{"--route"} << A::Fail << "" << none << false
                                                 << "Параметру --route нужен путь, например --route=/cart";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        const CommandLine line = parseCommandLine(arguments);
        QTEST(line.action, "action");
        // Compared in successful rows too, so a line that parses must leave the error empty.
        QTEST(line.error, "error");
        // After a failure the remaining fields are left unchecked: callers get no promise about
        // them.
        if (line.action == CommandLine::Fail)
            return;
        QTEST(line.route, "route");
        QTEST(line.links, "links");
        QTEST(line.newWindow, "newWindow");
    }

    // Every option is described, and the headings Qt writes are Russian too.
    void helpIsRussian()
    {
        const QString help = commandLineHelp();
        // The literals hold Cyrillic in UTF-8, hence fromUtf8(). The same C string serves as the
        // failure message, naming the missing part.
        for (const char *part : {"--help", "--version", "--route", "--new-window", "Использование:", "Параметры:",
                                 "Аргументы:", "ru.magazin.shop:"})
            QVERIFY2(help.contains(QString::fromUtf8(part)), part);
        // If the translations were not loaded, Qt's English headings would appear here.
        for (const char *english : {"Usage", "Options", "Arguments", "Displays"})
            QVERIFY2(!help.contains(QLatin1String(english)), english);
        // Compared in full, so changing the application's version means changing this line.
        QCOMPARE(versionText(), QStringLiteral("Магазин 0.1.5"));
    }

    // What a second launch sends is what the running client reads back.
    void requestCrossesTheBus_data()
    {
        QTest::addColumn<LaunchRequest>("request");
        QTest::addColumn<QString>("method");
        QTest::newRow("nothing: raise") << LaunchRequest{} << "Activate";
        QTest::newRow("a route") << LaunchRequest{"/cart", {}, false} << "ActivateAction";
        QTest::newRow("a route in a new window") << LaunchRequest{"/p/x", {}, true} << "ActivateAction";
        // With neither route nor links, the new window flag alone is enough to make this
        // ActivateAction instead of Activate.
        QTest::newRow("only a new window") << LaunchRequest{"", {}, true} << "ActivateAction";
        QTest::newRow("links") << LaunchRequest{"", {"ru.magazin.shop:/cart", "https://x/c/y"}, false} << "Open";
        QTest::newRow("links in new windows") << LaunchRequest{"", {"ru.magazin.shop:/cart"}, true} << "Open";
    }
    void requestCrossesTheBus()
    {
        QFETCH(LaunchRequest, request);
        const BusCall call = busCallFor(request);
        QTEST(call.method, "method");
        // The call is handed straight to the reader, so the test needs no running session bus.
        const std::optional<LaunchRequest> read = requestFromBus(call.method, call.arguments);
        QVERIFY(read);
        QCOMPARE(read->route, request.route);
        QCOMPARE(read->links, request.links);
        QCOMPARE(read->newWindow, request.newWindow);
        // As QtDBus delivers "av": each element wrapped in a variant.
        if (call.method == QLatin1String("ActivateAction") && !call.arguments.at(1).toList().isEmpty()) {
            // Element 0 of the arguments is the action name and element 1 its parameter list. The
            // list is checked for emptiness first because constFirst() needs an element.
            QVariantList wrapped{QVariant::fromValue(QDBusVariant(call.arguments.at(1).toList().constFirst()))};
            // An empty map replaces the third argument, so only the route is compared afterwards.
            const auto unwrapped = requestFromBus(call.method, {call.arguments.at(0), wrapped, QVariantMap()});
            QVERIFY(unwrapped);
            QCOMPARE(unwrapped->route, request.route);
        }
    }

    void otherBusCallsAreIgnored_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("unknown action") << "ActivateAction" << QVariantList{"quit", QVariantList(), QVariantMap()};
        QTest::newRow("open-route without a route")
            << "ActivateAction" << QVariantList{"open-route", QVariantList(), QVariantMap()};
        QTest::newRow("two routes") << "ActivateAction"
                                    << QVariantList{"open-route", QVariantList{"/a", "/b"}, QVariantMap()};
        // The number 42 is refused rather than converted to the text "42".
        QTest::newRow("a route that is no text") << "ActivateAction"
                                                 << QVariantList{"open-route", QVariantList{42}, QVariantMap()};
        // The link list alone is not enough: Open with a single argument is rejected.
        QTest::newRow("Open without platform data") << "Open" << QVariantList{QStringList{"x"}};
        QTest::newRow("unknown method") << "Quit" << QVariantList{};
    }
    void otherBusCallsAreIgnored()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QVERIFY(!requestFromBus(method, arguments));
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(LaunchRulesTest)
#include "launch_rules_test.moc"
