// The ambient clock in a real window: it moves while its view is seen and
// stands still (its timer stopped) while the view is hidden, as a page
// covered by another is, and while the window is minimised or hidden; its
// time goes on from where the application's time is once it is seen again.
#include "ui/effects/ambient_clock.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

using namespace shop;

class AmbientClockTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickWindow> window;
    QQuickItem *page = nullptr;
    AmbientClock *clock = nullptr;

    // Whether the clock's time moves over half a second.
    bool moves()
    {
        const double before = clock->ms();
        QTest::qWait(500);
        return clock->ms() > before;
    }

private slots:
    void init()
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(200, 200);
        page = new QQuickItem(window->contentItem());
        clock = new AmbientClock(page);
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(clock->seen());
    }
    void cleanup() { window.reset(); }

    void movesOnlyWhileSeen()
    {
        QVERIFY(moves());
        QCOMPARE(AmbientClock::ticking(), 1);

        // A page covered by another is hidden by its stack.
        page->setVisible(false);
        QVERIFY(!clock->seen());
        QCOMPARE(AmbientClock::ticking(), 0);
        QVERIFY(!moves());

        page->setVisible(true);
        QVERIFY(clock->seen());
        QVERIFY(moves());
    }

    void standsStillInAMinimisedOrHiddenWindow_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("minimised") << true;
        QTest::newRow("hidden") << false;
    }
    void standsStillInAMinimisedOrHiddenWindow()
    {
        QFETCH(bool, minimise);
        if (minimise)
            window->showMinimized();
        else
            window->hide();
        QTRY_VERIFY(!clock->seen());
        QCOMPARE(AmbientClock::ticking(), 0);
        QVERIFY(!moves());

        window->showNormal();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(clock->seen());
        QVERIFY(moves());
    }

    // Two clocks share one timer: it stops only when neither is seen.
    void theTimerRunsWhileAnyClockIsSeen()
    {
        auto *other = new QQuickItem(window->contentItem());
        auto *second = new AmbientClock(other);
        QTRY_VERIFY(second->seen());
        QCOMPARE(AmbientClock::ticking(), 2);
        page->setVisible(false);
        QCOMPARE(AmbientClock::ticking(), 1);
        QVERIFY(!moves());
        const double before = second->ms();
        QTest::qWait(300);
        QVERIFY(second->ms() > before);
        delete other;
        QCOMPARE(AmbientClock::ticking(), 0);
    }
};

QTEST_MAIN(AmbientClockTest)
#include "ambient_clock_test.moc"
