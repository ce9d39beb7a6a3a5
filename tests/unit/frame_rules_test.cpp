// The frame's layout and scrolling rules: width classes, page margins and the
// bottom spacer taken from the window an item is shown in (not from the item,
// which beside the wide shell's rail is narrower than the window), and which
// way a wheel event over a horizontal rail goes.
#include "core/layout_metrics.h"
#include "ui/layout/rail_scroll.h"
#include "ui/layout/window_metrics.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace shop;

namespace {

// The width of the wide shell's side rail, beside which a tab's pages show.
constexpr double kRailWidth = 96;

} // namespace

// Two kinds of rule are tested here. The metrics tests build real windows and items, because the
// result depends on which window an item sits in and on the signals sent when that changes. The
// wheel and arrow tests call plain functions with numbers taken from tables. Rows whose names end
// in "the page" expect the rail to leave the event alone.
class FrameRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The window column is the full window width; the test itself takes off the rail in wide rows.
    // navInset changes only at the wide limit, from 102 to 24, while inset also changes at 600.
    void metricsFollowTheWindowNotTheTab_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("inset");
        QTest::addColumn<double>("navInset");
        QTest::newRow("narrow") << 480 << false << false << 16.0 << 102.0;
        QTest::newRow("last narrow") << 599 << false << false << 16.0 << 102.0;
        QTest::newRow("first tablet") << 600 << true << false << 24.0 << 102.0;
        QTest::newRow("last tablet") << 899 << true << false << 24.0 << 102.0;
        // From here on the tab is the window less the rail: 804 px is not
        // wide by itself, the window is.
        QTest::newRow("first wide") << 900 << true << true << 32.0 << 24.0;
        // The tab is 995 - 96 = 899 px here, one short of wide, so metrics measured from the tab
        // would give tablet values.
        QTest::newRow("tab under 900") << 995 << true << true << 32.0 << 24.0;
        // From the window the margin is (1280 - 1120) / 2 = 80. From the tab, 1184 px wide, it
        // would be only 32.
        QTest::newRow("centred column") << 1280 << true << true << 80.0 << 24.0;
        QTest::newRow("wider still") << 1400 << true << true << 140.0 << 24.0;
    }

    void metricsFollowTheWindowNotTheTab()
    {
        QFETCH(int, window);
        QFETCH(bool, tablet);
        QFETCH(bool, wide);
        QFETCH(double, inset);
        QFETCH(double, navInset);

        // The window is declared first so that the items, being its children, are destroyed before
        // it. In the other order the window would delete objects that live on the stack.
        QQuickWindow frame;
        frame.resize(window, 700);
        QQuickItem tab(frame.contentItem());
        // The rail takes room only in the wide layout; in the other rows the tab fills the window.
        const double rail = wide ? kRailWidth : 0;
        tab.setX(rail);
        tab.setWidth(window - rail);
        QQuickItem page(&tab);
        page.setWidth(tab.width());
        // The metrics are given the innermost item, two levels below the window's content, so the
        // width has to come from the window and not from a parent.
        auto *metrics = new WindowMetricsAttached(&page);

        QCOMPARE(metrics->width(), double(window));
        QCOMPARE(metrics->tablet(), tablet);
        QCOMPARE(metrics->wide(), wide);
        QCOMPARE(metrics->inset(), inset);
        QCOMPARE(metrics->navInset(), navInset);
    }

    // One metrics object is followed through its whole life: no window, a first window, a resize,
    // a second window and no window again. The steps build on each other, since the signal counts
    // are running totals.
    void metricsFollowResizesAndMoves()
    {
        QQuickWindow first;
        first.resize(1400, 700);
        QQuickWindow second;
        second.resize(480, 700);
        QQuickItem page;
        auto *metrics = new WindowMetricsAttached(&page);
        QSignalSpy changed(metrics, &WindowMetricsAttached::changed);

        // In no window yet: the narrow layout.
        QCOMPARE(metrics->width(), 0.0);
        // A width of 0 falls in the narrow class, so an item that is not yet in a window already
        // has a usable margin.
        QCOMPARE(metrics->inset(), 16.0);

        // Width, tablet, wide and inset change together here, yet exactly one signal is expected
        // for them.
        page.setParentItem(first.contentItem());
        QCOMPARE(metrics->inset(), 140.0);
        QCOMPARE(changed.count(), 1);

        // 995 is still wide, so navInset stays at 24, but the new width must be announced all the
        // same.
        first.resize(995, 700);
        QCOMPARE(metrics->width(), 995.0);
        QCOMPARE(metrics->navInset(), 24.0);
        QCOMPARE(changed.count(), 2);

        // Another window: its width counts, the old one's changes no longer.
        // (Leaving the first window may pass through "no window" on the way.)
        page.setParentItem(second.contentItem());
        QCOMPARE(metrics->width(), 480.0);
        // The total after the move is kept as a baseline because the number of signals sent during
        // it is not fixed; it only has to be at least one more than before.
        const qsizetype afterMove = changed.count();
        QVERIFY(afterMove >= 3);
        // A connection left on the first window would show up here as a further signal or as a
        // width of 1280.
        first.resize(1280, 700);
        QCOMPARE(metrics->width(), 480.0);
        QCOMPARE(changed.count(), afterMove);

        // Leaving the window must bring the width back to 0 rather than keep the last 480.
        page.setParentItem(nullptr);
        QCOMPARE(metrics->width(), 0.0);
        QVERIFY(!metrics->wide());
    }

    // Angles follow Qt: 120 units are one notch, and a negative y is the wheel turned down. A
    // positive value in the moves column takes the rail onward, so its sign is opposite to that of
    // the delta.
    void wheelOverARail_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("rail");
        QTest::addColumn<double>("moves");
        // Modifiers travel through the table as int and become Qt::KeyboardModifiers again at the
        // call.
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        const double notch = RailScroll::notchPixels;
        QTest::newRow("wheel down: the page") << QPoint(0, -120) << QPoint() << none << false << 0.0;
        QTest::newRow("wheel up: the page") << QPoint(0, 120) << QPoint() << none << false << 0.0;
        QTest::newRow("sideways wheel on") << QPoint(-120, 0) << QPoint() << none << true << notch;
        QTest::newRow("sideways wheel back") << QPoint(120, 0) << QPoint() << none << true << -notch;
        // Movement is proportional to the angle: 60 of 120 units give half of notchPixels, so
        // fine-grained wheels are not rounded to whole notches.
        QTest::newRow("half a notch") << QPoint(-60, 0) << QPoint() << none << true << notch / 2;
        QTest::newRow("shift with the wheel down") << QPoint(0, -120) << QPoint() << shift << true << notch;
        QTest::newRow("shift with the wheel up") << QPoint(0, 120) << QPoint() << shift << true << -notch;
        // Some systems swap the axes themselves while Shift is held. The delta is then already
        // horizontal and must be used as it is; swapping it again would leave no sideways
        // movement.
        QTest::newRow("shift, turned sideways by the system") << QPoint(-120, 0) << QPoint() << shift << true << notch;
        // Where there is a pixel delta it sets the distance: 30 px, not the three quarters of a
        // notch that an angle of 90 would give.
        QTest::newRow("swipe mostly sideways") << QPoint(-90, -30) << QPoint(-30, -4) << none << true << 30.0;
        QTest::newRow("swipe mostly down: the page") << QPoint(-30, -90) << QPoint(-4, -30) << none << false << 0.0;
        // The sideways part must be strictly larger than the vertical one to claim the event;
        // equal parts leave it to the page.
        QTest::newRow("diagonal tie: the page") << QPoint(-120, -120) << QPoint() << none << false << 0.0;
        // The keypad flag says where a key is, not that a shortcut is held, so it must not block
        // the rail. A test for "no modifiers at all" would fail here.
        QTest::newRow("keypad flag alone") << QPoint(-120, 0) << QPoint() << int(Qt::KeypadModifier) << true << notch;
        QTest::newRow("ctrl zooms: the page") << QPoint(0, -120) << QPoint() << int(Qt::ControlModifier) << false << 0.0;
        QTest::newRow("ctrl sideways: the page") << QPoint(-120, 0) << QPoint() << int(Qt::ControlModifier) << false << 0.0;
        // Ctrl outranks Shift, so the pair does not scroll the rail either.
        QTest::newRow("ctrl and shift: the page")
            << QPoint(0, -120) << QPoint() << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 0.0;
        QTest::newRow("alt: the page") << QPoint(-120, 0) << QPoint() << int(Qt::AltModifier) << false << 0.0;
        // Touchpads can send events that only mark the start or end of a gesture. With nothing to
        // move, the rail must not claim them, and Shift does not alter that.
        QTest::newRow("scroll phase without a delta") << QPoint() << QPoint() << none << false << 0.0;
        QTest::newRow("shift without a delta") << QPoint() << QPoint() << shift << false << 0.0;
    }

    void wheelOverARail()
    {
        QFETCH(QPoint, angle);
        QFETCH(QPoint, pixels);
        QFETCH(int, modifiers);
        QFETCH(bool, rail);
        QFETCH(double, moves);
        const RailWheelStep step = railWheelStep(angle, pixels, Qt::KeyboardModifiers(modifiers),
                                                 RailScroll::notchPixels);
        // In each row an event left to the page also has a movement of 0.
        QCOMPARE(step.rail, rail);
        QCOMPARE(step.pixels, moves);
    }

    // The step is the view width less one tile and its gap (172 + 12 = 184), so one tile stays in
    // sight as a landmark. From -16 with a 700 px view that is -16 + 516 = 500.
    void railArrowTarget_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("viewWidth");
        QTest::addColumn<double>("target");
        // Tiles 172 wide with 12 between them, content from -16 to 1000.
        QTest::newRow("on by a view less a tile") << -16.0 << 1 << 700.0 << 500.0;
        // 300 - 516 = -216 lies before the content, so the target is held at its start, -16.
        QTest::newRow("back to the start") << 300.0 << -1 << 700.0 << -16.0;
        QTest::newRow("on stops at the end") << 900.0 << 1 << 700.0 << 1000.0;
        // 250 - 184 would be a step of only 66 px; one tile, 184, is the least step.
        QTest::newRow("narrow view: at least a tile") << 0.0 << 1 << 250.0 << 184.0;
        QTest::newRow("no direction stays") << 120.0 << 0 << 700.0 << 120.0;
    }

    void railArrowTarget()
    {
        QFETCH(double, from);
        QFETCH(int, direction);
        QFETCH(double, viewWidth);
        QFETCH(double, target);
        QCOMPARE(railPageTarget(from, direction, viewWidth, 184, -16, 1000), target);
    }
};

// Windows and items need a GUI application, which this macro creates and a guiless main would not.
QTEST_MAIN(FrameRulesTest)
#include "frame_rules_test.moc"
