/*
 * Works out whether an item is seen and drives the ambient clocks from one shared timer. Window
 * signals, exposure events and item changes all lead to refresh(), which recomputes the flag and,
 * only when it differs, calls seenChange() and then emits the signal. A clock's seenChange()
 * enters it in the ticker's running set or takes it out. Each timeout hands one time reading to
 * the clocks in that set, so they move in step.
 */
#include "ambient_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

namespace shop {

bool isSeen(bool shown, QWindow::Visibility visibility, bool exposed, bool active)
{
    return shown && exposed && active && visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

Seen::Seen(QQuickItem *parent) : QQuickItem(parent)
{
    // Made with a parent (from C++), it is in its window before itemChange
    // can say so; the window is taken up once it is fully made.
    if (parent)
        QMetaObject::invokeMethod(this, [this] { watchWindow(window()); }, Qt::QueuedConnection);
}

void Seen::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watchWindow(value.window);
    else if (change == ItemVisibleHasChanged)
        refresh();
}

void Seen::watchWindow(QQuickWindow *window)
{
    // The old window is let go first; otherwise a window the item has left would still trigger
    // refreshes.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window) {
        m_connections << connect(window, &QWindow::visibilityChanged, this, &Seen::refresh)
                      << connect(window, &QWindow::activeChanged, this, &Seen::refresh);
        // Exposure comes as an event only.
        window->installEventFilter(this);
    }
    refresh();
}

bool Seen::eventFilter(QObject *watched, QEvent *event)
{
    // Queued, so the state is read after the window has handled the event; returning false lets
    // the event through to it.
    if (watched == m_window && event->type() == QEvent::Expose)
        QMetaObject::invokeMethod(this, &Seen::refresh, Qt::QueuedConnection);
    return false;
}

void Seen::refresh()
{
    const bool now = m_window && isSeen(isVisible(), m_window->visibility(), m_window->isExposed(), m_window->isActive());
    if (now == m_seen)
        return;
    // Stored before anyone is told, because seenChange() and the signal's handlers read the new
    // value through seen().
    m_seen = now;
    seenChange();
    emit seenChanged();
}

// The one timer of all ambient clocks.
class AmbientTicker : public QObject {
public:
    // The ticker, made with the first clock; none once the application is
    // gone, unless `make`.
    static AmbientTicker *get(bool make = true)
    {
        // Becomes null when the application deletes the ticker, so a clock destroyed later finds
        // none.
        static QPointer<AmbientTicker> ticker;
        if (!ticker && make && QCoreApplication::instance())
            ticker = new AmbientTicker(QCoreApplication::instance());
        return ticker;
    }
    void run(AmbientClock *clock, bool running)
    {
        if (running)
            m_running.insert(clock);
        else
            m_running.remove(clock);
        // A timer already running is not restarted, so a joining clock does not delay the others'
        // next tick.
        if (m_running.isEmpty())
            m_timer.stop();
        else if (!m_timer.isActive())
            m_timer.start();
    }
    int ticking() const { return int(m_running.size()); }
    double now() const { return double(m_since.elapsed()); }

private:
    explicit AmbientTicker(QObject *parent) : QObject(parent)
    {
        m_since.start();
        m_timer.setInterval(kAmbientTickMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const double ms = now();
            for (AmbientClock *clock : QSet<AmbientClock *>(m_running))
                clock->tick(ms);
        });
    }
    QElapsedTimer m_since;
    QTimer m_timer;
    QSet<AmbientClock *> m_running;
};

AmbientClock::AmbientClock(QQuickItem *parent) : Seen(parent)
{
    if (AmbientTicker *ticker = AmbientTicker::get())
        m_ms = ticker->now();
}

AmbientClock::~AmbientClock()
{
    // The clock must leave the set here, or the ticker would keep a dangling pointer.
    if (AmbientTicker *ticker = AmbientTicker::get(false))
        ticker->run(this, false);
}

int AmbientClock::ticking()
{
    const AmbientTicker *ticker = AmbientTicker::get(false);
    return ticker ? ticker->ticking() : 0;
}

void AmbientClock::seenChange()
{
    if (AmbientTicker *ticker = AmbientTicker::get())
        ticker->run(this, seen());
}

void AmbientClock::tick(double ms)
{
    // Time passes even while the timer is stopped: a clock hidden at 5000 for 3000 ms jumps to
    // about 8000.
    m_ms = ms;
    emit ticked();
}

} // namespace shop
