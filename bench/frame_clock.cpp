/*
 * Timestamps the stages of each window frame and turns them into durations when the frame is
 * swapped. An update request opens a frame, the render signals stamp it, and swapped() records and
 * closes it. Work reported beforehand waits in a running total that the next swap consumes. The
 * state has no lock, so signals, events and calls must share one thread.
 */
#include "frame_clock.h"

#include <QEvent>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

namespace bench {

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The rank counts from 1: for ten values, p95 gives 9.5, rounded up to the tenth. Clamping
    // keeps the index valid when the rank comes out as 0.
    const auto rank = std::size_t(std::ceil(p / 100.0 * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

FrameClock::FrameClock(QQuickWindow *window) : m_window(window)
{
    m_clock.start();
    window->installEventFilter(this);
    // Direct connections stamp the moment of emission; queued ones would run after the stage had
    // passed.
    connect(window, &QQuickWindow::afterAnimating, this, [this] { mark(m_polished); }, Qt::DirectConnection);
    connect(window, &QQuickWindow::afterSynchronizing, this, [this] { mark(m_synced); }, Qt::DirectConnection);
    connect(window, &QQuickWindow::afterRendering, this, [this] { mark(m_rendered); }, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &FrameClock::swapped, Qt::DirectConnection);
}

FrameClock::~FrameClock()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

// Forgets the previous swap, so no interval spans a pause. Figures already recorded stay, and new
// ones are appended.
void FrameClock::start()
{
    m_running = true;
    m_lastSwap = -1;
    m_lastFrameWorked = false;
}

void FrameClock::stop() { m_running = false; }

void FrameClock::addWork(qint64 ns)
{
    m_pendingWork += ns;
    m_workSinceSwap = true;
}

bool FrameClock::eventFilter(QObject *watched, QEvent *event)
{
    // The window draws a frame while it handles its update request (one that
    // found nothing to draw is overtaken by the next).
    if (watched == m_window && event->type() == QEvent::UpdateRequest) {
        m_frameOpen = true;
        m_frameStart = m_clock.nsecsElapsed();
        m_polished = m_synced = m_rendered = 0;
    }
    return false;
}

void FrameClock::mark(qint64 &at)
{
    if (m_frameOpen)
        at = m_clock.nsecsElapsed();
}

void FrameClock::swapped()
{
    const qint64 now = m_clock.nsecsElapsed();
    if (m_running && m_frameOpen) {
        // A step the loop did not signal takes no time of its own.
        const qint64 polished = m_polished ? m_polished : m_frameStart;
        const qint64 synced = m_synced ? m_synced : polished;
        const qint64 rendered = m_rendered ? m_rendered : synced;
        const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
        // Starting at 2 ms with marks at 5, 6 and 10, a swap at 12 and 3 ms of driver work, the
        // parts are 3, 1, 4, 2 and 3, totalling 13.
        m_polish.push_back(ms(polished - m_frameStart));
        m_sync.push_back(ms(synced - polished));
        m_render.push_back(ms(rendered - synced));
        m_flush.push_back(ms(now - rendered));
        m_driver.push_back(ms(m_pendingWork));
        m_work.push_back(ms(now - m_frameStart + m_pendingWork));
        if (m_workSinceSwap && m_lastFrameWorked && m_lastSwap >= 0)
            m_intervals.push_back(double(now - m_lastSwap) / 1e6);
    }
    // Runs even while stopped, so old work cannot leak into a later frame. The flag must be copied
    // before it is cleared.
    m_lastFrameWorked = m_workSinceSwap;
    m_lastSwap = now;
    m_frameOpen = false;
    m_pendingWork = 0;
    m_workSinceSwap = false;
}

} // namespace bench
