#pragma once
// A window's size and position kept in the preferences between runs. The
// geometry is saved a moment after the window stops moving or resizing and
// again when it closes, while it is still shown: a hidden window reports no
// place worth keeping. Only a plain window's geometry is kept (not a
// maximised, full-screen or minimised one).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <optional>

class QWindow;

namespace shop {

// Where a saved geometry may be restored: the saved rectangle when one of
// `screens` (their available areas) shows enough of it to grab its title
// (120 × 48 px of its top edge); shrunk to that screen's area when it no
// longer fits there. None for an empty or too small rectangle (under
// `minimum`) and for one no screen shows.
std::optional<QRect> restorableGeometry(const QRect &saved, const QList<QRect> &screens,
                                        const QSize &minimum = QSize(360, 480));

// The geometry stored under `key`, restorable on the screens there are now.
// `settingsFile` empty: the user's own preferences.
std::optional<QRect> savedGeometry(const QString &settingsFile, const QString &key);

class WindowGeometryKeeper : public QObject {
    Q_OBJECT
public:
    WindowGeometryKeeper(QWindow *window, QString settingsFile, QString key, QObject *parent = nullptr);

    // Writes the window's geometry now, when it is a plain, shown window.
    void save() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    QString m_settingsFile;
    QString m_key;
    QTimer m_settle; // restarted by every move and resize
};

} // namespace shop
