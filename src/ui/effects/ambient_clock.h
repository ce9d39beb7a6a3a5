#pragma once
// Whether a view is seen by the shopper, and the ambient clock the slow
// effects (the mesh, a bobbing emoji) step on. Motion is kept where it is
// seen: a page covered by another (hidden by its stack), a hidden or
// minimised window and a window in the background draw nothing for it.
#include "effects.h"

#include <QPointer>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace shop {

// The one rule: shown (with all its parents), in a window that is exposed,
// neither hidden nor minimised, and active.
bool isSeen(bool shown, QWindow::Visibility visibility, bool exposed, bool active);

// Placed inside a view (it takes no room and draws nothing): `seen` follows
// the rule for the view it stands in.
class Seen : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool seen READ seen NOTIFY seenChanged)
public:
    explicit Seen(QQuickItem *parent = nullptr);
    bool seen() const { return m_seen; }

signals:
    void seenChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    virtual void seenChange() {}

private:
    void watchWindow(QQuickWindow *window);
    void refresh();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QQuickWindow> m_window;
    QList<QMetaObject::Connection> m_connections;
    bool m_seen = false;
};

// A Seen whose `ms` (the application's ambient time, shared by all clocks)
// moves on every tick while it is seen and stands still otherwise. One timer
// serves every clock and runs only while one of them is seen.
class AmbientClock : public shop::Seen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double ms READ ms NOTIFY ticked)
public:
    explicit AmbientClock(QQuickItem *parent = nullptr);
    ~AmbientClock() override;
    double ms() const { return m_ms; }
    // How many clocks tick now (for tests and benchmarks).
    static int ticking();

signals:
    void ticked();

protected:
    void seenChange() override;

private:
    friend class AmbientTicker;
    void tick(double ms);
    double m_ms = 0;
};

} // namespace shop
