#pragma once
// Times the frames of a Qt Quick window drawn on the window's own thread (the
// software renderer's loop, which polishes, synchronises, renders and flushes
// on the GUI thread). Each frame's work is the time from its update request to
// its frameSwapped, split at afterAnimating (items polished: views lay out and
// build their delegates), afterSynchronizing (scene graph updated) and
// afterRendering (painted into the backing store; then flushed to the
// window), plus the work the driver did for it beforehand and reported with
// addWork (a scroll step, in which the view builds the tiles coming into
// sight and the screen's handlers run). Frame intervals are taken between
// consecutive frames that each followed such work, so a pause of the driver
// (waiting for data) is not counted as a slow frame.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <vector>

class QQuickWindow;

namespace bench {

// Nearest-rank percentile (0 < p <= 100) of `values`; 0 when empty.
double percentile(std::vector<double> values, double p);

class FrameClock : public QObject {
public:
    explicit FrameClock(QQuickWindow *window);
    ~FrameClock() override;

    void start();
    void stop();
    // Work done for the next frame outside of it, in nanoseconds.
    void addWork(qint64 ns);

    // Per recorded frame, in milliseconds: the whole work, and its parts.
    const std::vector<double> &work() const { return m_work; }
    const std::vector<double> &driverWork() const { return m_driver; }
    const std::vector<double> &polish() const { return m_polish; }
    const std::vector<double> &sync() const { return m_sync; }
    const std::vector<double> &render() const { return m_render; }
    const std::vector<double> &flush() const { return m_flush; }
    const std::vector<double> &intervals() const { return m_intervals; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mark(qint64 &at);
    void swapped();

    QPointer<QQuickWindow> m_window;
    QElapsedTimer m_clock;
    bool m_running = false;
    bool m_frameOpen = false;
    qint64 m_frameStart = 0;
    qint64 m_polished = 0, m_synced = 0, m_rendered = 0;
    qint64 m_pendingWork = 0;
    bool m_workSinceSwap = false;
    bool m_lastFrameWorked = false;
    qint64 m_lastSwap = -1;
    std::vector<double> m_work, m_driver, m_polish, m_sync, m_render, m_flush, m_intervals;
};

} // namespace bench
