// The home screen's layout rules: banner sizes at both layouts, the search
// route, a banner's picture and text colour.
#include "features/home/home_rules.h"
#include "core/layout_metrics.h"

#include <QTest>

using namespace shop;

// The rules are plain functions of sizes, flags and strings, so no screen is built. The hero and
// feature tests get their tablet flag from LayoutMetrics instead of writing it in the table, which
// ties the banner layouts to the shared 600 px limit. The banner tests pass fixed title and button
// heights and vary the room around them.
class HomeRulesTest : public QObject {
    Q_OBJECT
private slots:
    void heroSizes_data()
    {
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QList<int>>("flex");
        QTest::addColumn<double>("block");
        // In a column the heights add up with 12 px between banners: 260 + 160 + 12 = 432. A third
        // banner adds another 160 + 12, making 604.
        QTest::newRow("two heroes, 500 px: a column") << 500.0 << false << 2 << QList<double>{260, 160} << QList<int>{2, 1} << 432.0;
        QTest::newRow("three heroes, 500 px") << 500.0 << false << 3 << QList<double>{260, 160, 160} << QList<int>{2, 1, 1} << 604.0;
        // In a row the block is as high as one banner, 300, and the flex values 2 and 1 share out
        // the width.
        QTest::newRow("two heroes, 1024 px: one row") << 1024.0 << false << 2 << QList<double>{300, 300} << QList<int>{2, 1} << 300.0;
        // Compact banners are all 150 high with flex 1, so the first loses its larger share.
        // Stacked they take 150 + 12 + 150 = 312.
        QTest::newRow("compact, 500 px") << 500.0 << true << 2 << QList<double>{150, 150} << QList<int>{1, 1} << 312.0;
        QTest::newRow("compact, 1024 px") << 1024.0 << true << 3 << QList<double>{150, 150, 150} << QList<int>{1, 1, 1} << 150.0;
        QTest::newRow("599 px is still narrow") << 599.0 << false << 2 << QList<double>{260, 160} << QList<int>{2, 1} << 432.0;
        QTest::newRow("600 px is tablet") << 600.0 << false << 1 << QList<double>{300} << QList<int>{2} << 300.0;
    }
    void heroSizes()
    {
        QFETCH(double, windowWidth);
        QFETCH(bool, compact);
        QFETCH(int, count);
        QFETCH(QList<double>, heights);
        QFETCH(QList<int>, flex);
        QFETCH(double, block);
        const bool tablet = LayoutMetrics::isTablet(windowWidth);
        QList<double> gotHeights;
        QList<int> gotFlex;
        // Height and flex depend on the banner's index, so they are gathered for the whole block
        // and compared as lists, which also checks the order.
        for (int i = 0; i < count; ++i) {
            gotHeights << home::heroHeight(i, compact, tablet);
            gotFlex << home::heroFlex(i, compact);
        }
        QCOMPARE(gotHeights, heights);
        QCOMPARE(gotFlex, flex);
        QCOMPARE(home::heroBlockHeight(count, compact, tablet), block);
        // With no banners there are no gaps either; counting count - 1 gaps without a check would
        // give -12.
        QCOMPARE(home::heroBlockHeight(0, compact, tablet), 0.0);
    }

    // The room column is the height available. A part of height 0 is absent: it is reported as not
    // shown and costs no gap.
    void bannerParts_data()
    {
        QTest::addColumn<double>("room");
        QTest::addColumn<double>("badge");
        QTest::addColumn<double>("subtitle");
        QTest::addColumn<bool>("badgeShown");
        QTest::addColumn<bool>("subtitleShown");
        // Title 50 and button 36, 8 apart: 94 with nothing else.
        QTest::newRow("tall card keeps all") << 220.0 << 24.0 << 40.0 << true << true;
        // The sum is 174, four parts and three gaps, and a room of exactly that size still keeps
        // everything.
        QTest::newRow("exact fit keeps all") << 24.0 + 50 + 40 + 36 + 3 * 8 << 24.0 << 40.0 << true << true;
        // 174 does not fit in 150, but without the badge the rest needs 50 + 40 + 36 + 2 * 8 =
        // 142.
        QTest::newRow("badge goes first") << 150.0 << 24.0 << 40.0 << false << true;
        // 142 is more than 120, so the subtitle goes as well, leaving title and button at 94.
        QTest::newRow("then the subtitle") << 120.0 << 24.0 << 40.0 << false << false;
        // Badge, title and button need 24 + 50 + 36 + 2 * 8 = 126. Counting a gap for the missing
        // subtitle would make it 134 and wrongly drop the badge.
        QTest::newRow("no subtitle leaves room for the badge") << 130.0 << 24.0 << 0.0 << true << false;
        QTest::newRow("no badge") << 150.0 << 0.0 << 40.0 << false << true;
    }
    void bannerParts()
    {
        QFETCH(double, room);
        QFETCH(double, badge);
        QFETCH(double, subtitle);
        QFETCH(bool, badgeShown);
        QFETCH(bool, subtitleShown);
        // The arguments run from room and gap to the parts from top to bottom: badge, title,
        // subtitle, button.
        const home::BannerParts parts = home::bannerParts(room, 8, badge, 50, subtitle, 36);
        QCOMPARE(parts.badge, badgeShown);
        QCOMPARE(parts.subtitle, subtitleShown);
    }

    // A title of two 25 px lines on cards of falling height: the lines that fit
    // beside the parts that stay, never fewer than one.
    void bannerTitleLines_data()
    {
        QTest::addColumn<double>("room");
        QTest::addColumn<double>("subtitle");
        QTest::addColumn<int>("lines");
        QTest::newRow("tall card") << 220.0 << 40.0 << 2;
        // With badge and subtitle gone, title and button need 94 of the 100, so the title keeps
        // both lines.
        QTest::newRow("subtitle gone, two lines left") << 100.0 << 40.0 << 2;
        // Beside the button and one gap, 80 - 36 - 8 = 36 px are left, enough for one line of 25.
        QTest::newRow("one line beside the button") << 80.0 << 0.0 << 1;
        // Here 40 - 36 - 8 is negative, and the count is held at one so that the title does not
        // vanish.
        QTest::newRow("too short for one: still one") << 40.0 << 0.0 << 1;
    }
    void bannerTitleLines()
    {
        QFETCH(double, room);
        QFETCH(double, subtitle);
        QFETCH(int, lines);
        // The last argument is the height of one title line; it lets the title shrink by whole
        // lines.
        const home::BannerParts parts = home::bannerParts(room, 8, 24, 50, subtitle, 36, 25);
        QCOMPARE(parts.titleLines, lines);
        QCOMPARE(home::bannerParts(room, 8, 24, 50, subtitle, 36).titleLines, 2); // no line height: as many as it has
    }

    void featureColumns()
    {
        QCOMPARE(home::featureColumns(LayoutMetrics::isTablet(599)), 2);
        QCOMPARE(home::featureColumns(LayoutMetrics::isTablet(600)), 4);
    }

    void searchRoute_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("route");
        // The query is trimmed before it is tested, so spaces alone count as empty, and an empty
        // route means there is nothing to search for.
        QTest::newRow("blank") << "   " << "";
        QTest::newRow("empty") << "" << "";
        // The outer spaces go, while the inner one becomes %20; letters outside ASCII are encoded
        // as their UTF-8 bytes.
        QTest::newRow("trimmed and encoded") << "  кеды 42 " << "/search?q=%D0%BA%D0%B5%D0%B4%D1%8B%2042";
        QTest::newRow("reserved characters cannot add parameters") << "a&page=9#x" << "/search?q=a%26page%3D9%23x";
    }
    void searchRoute()
    {
        QFETCH(QString, query);
        QFETCH(QString, route);
        QCOMPARE(home::searchRoute(query), route);
    }

    // An invalid QVariant stands for a picture that was not given; with neither picture the result
    // is an empty string.
    void bannerPictureAndText_data()
    {
        QTest::addColumn<QVariant>("mobile");
        QTest::addColumn<QVariant>("full");
        QTest::addColumn<QString>("picture");
        QTest::newRow("mobile first") << QVariant("m.jpg") << QVariant("f.jpg") << "m.jpg";
        QTest::newRow("full when no mobile") << QVariant() << QVariant("f.jpg") << "f.jpg";
        QTest::newRow("none") << QVariant() << QVariant() << "";
    }
    void bannerPictureAndText()
    {
        QFETCH(QVariant, mobile);
        QFETCH(QVariant, full);
        QFETCH(QString, picture);
        QCOMPARE(home::bannerPicture(mobile, full), picture);
        // The name describes the text and not the background: "dark" gives dark text, and an
        // unknown name falls back to white. These checks do not use the row, so they simply repeat
        // with each one.
        QCOMPARE(home::bannerTextColor("dark"), QColor(0x11, 0x18, 0x27));
        QCOMPARE(home::bannerTextColor("light"), QColor(Qt::white));
        QCOMPARE(home::bannerTextColor("anything"), QColor(Qt::white));
    }
};

QTEST_GUILESS_MAIN(HomeRulesTest)
#include "home_rules_test.moc"
