// The start route taken from the command line, and the fixed addresses the
// program is built with.
#include "core/env.h"

#include <QHostAddress>
#include <QTest>
#include <QUrl>

using namespace shop;

class EnvTest : public QObject {
    Q_OBJECT
private slots:
    // Reads the route with nothing recorded from a command line, so it checks the built-in
    // default.
    void startRouteBeforeAnyArgument() { QCOMPARE(startRoute(), QStringLiteral("/home")); }

    void routeFromArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no arguments") << QStringList{} << "/home";
        QTest::newRow("one route") << QStringList{"--route=/cart"} << "/cart";
        QTest::newRow("the last route wins") << QStringList{"--route=/p/krossovki-run", "--route=/orders"} << "/orders";
        // Only the prefixed form counts. The bare "/profile" stands last and still does not
        // replace "/catalog".
        QTest::newRow("other arguments ignored")
            << QStringList{"-platform", "xcb", "--route=/catalog", "--verbose", "/profile"} << "/catalog";
        QTest::newRow("query kept") << QStringList{"--route=/search?q=кеды&sort=new"} << "/search?q=кеды&sort=new";
        QTest::newRow("unknown route passed on") << QStringList{"--route=/nowhere"} << "/nowhere";
        QTest::newRow("value not trimmed") << QStringList{"--route= /cart "} << " /cart ";
        // An empty value is a given route and is returned as such. "/home" is the answer only when
        // no argument matches.
        QTest::newRow("empty value") << QStringList{"--route="} << "";
        // The value is everything after the first equals sign, so later ones belong to the route,
        // as in a query.
        QTest::newRow("second equals sign kept") << QStringList{"--route==/x"} << "=/x";
        QTest::newRow("extra letter before equals") << QStringList{"--routes=/cart"} << "/home";
        QTest::newRow("single leading dash") << QStringList{"-route=/cart"} << "/home";
        QTest::newRow("capital letters") << QStringList{"--ROUTE=/cart"} << "/home";
        QTest::newRow("no equals sign") << QStringList{"--route", "/cart"} << "/home";
        QTest::newRow("prefix not at the start") << QStringList{" --route=/cart", "x--route=/orders"} << "/home";
        QTest::newRow("a lookalike after a match does not reset it")
            << QStringList{"--route=/favorites", "--routes=/cart"} << "/favorites";
    }
    void routeFromArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // The prefix is required because the slot's own name hides the function inside the class.
        QCOMPARE(shop::routeFromArguments(arguments), expected);
    }

    void addressesFollowTheBuildSetting()
    {
        // Both expected values are macros set by the build, so the test follows whichever site is
        // configured.
        const QString configured = QStringLiteral(SHOP_TEST_SITE_URL);
        QCOMPARE(Env::siteUrl(), configured);
        // The API path is appended with its own leading slash, and a trailing one here would
        // double it.
        QVERIFY(!Env::siteUrl().endsWith(u'/'));
        QCOMPARE(Env::apiUrl(), configured + QStringLiteral("/api/v1"));
        QCOMPARE(Env::host(), QStringLiteral(SHOP_TEST_SITE_HOST));
    }

    void plainHttpOnlyOnLoopback()
    {
        const QUrl site(Env::siteUrl());
        QVERIFY(site.isValid());
        // With https the host may be anything, so the loopback check below is for plain http only.
        if (site.scheme() == QLatin1String("https"))
            return;
        QCOMPARE(site.scheme(), QStringLiteral("http"));
        const QString host = Env::host();
        // "localhost" is compared as text because QHostAddress parses numeric addresses and does
        // not look up names.
        QVERIFY2(host == QLatin1String("localhost") || QHostAddress(host).isLoopback(), qPrintable(host));
    }

    // Fixed text: a new version number has to be changed here as well.
    void versionText() { QCOMPARE(Env::version(), QStringLiteral("0.1.5+6")); }
};

QTEST_GUILESS_MAIN(EnvTest)
#include "env_test.moc"
