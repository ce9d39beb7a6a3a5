#include "window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <memory>

namespace shop {

namespace {

// The window may be taken by its title bar where this much of it shows.
constexpr int kGrabWidth = 120;
constexpr int kGrabHeight = 48;
// How long a window must stay put before its place is written.
constexpr int kSettleMs = 400;

std::unique_ptr<QSettings> preferences(const QString &settingsFile)
{
    // The same store as the shopper's guest data (LocalStore).
    if (!settingsFile.isEmpty())
        return std::make_unique<QSettings>(settingsFile, QSettings::NativeFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("shop"),
                                       QStringLiteral("shop"));
}

} // namespace

std::optional<QRect> restorableGeometry(const QRect &saved, const QList<QRect> &screens, const QSize &minimum)
{
    if (!saved.isValid() || saved.width() < minimum.width() || saved.height() < minimum.height())
        return std::nullopt;
    const QRect titleEdge(saved.topLeft(), QSize(saved.width(), kGrabHeight));
    for (const QRect &screen : screens) {
        const QRect shown = screen.intersected(titleEdge);
        if (shown.width() < std::min(kGrabWidth, saved.width()) || shown.height() < kGrabHeight)
            continue;
        if (screen.contains(saved))
            return saved;
        // A smaller screen than before: as large as it allows, inside it.
        QRect fitted(saved.topLeft(), saved.size().boundedTo(screen.size()));
        fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() - fitted.width() + 1));
        fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() - fitted.height() + 1));
        return fitted;
    }
    return std::nullopt;
}

std::optional<QRect> savedGeometry(const QString &settingsFile, const QString &key)
{
    const QVariant stored = preferences(settingsFile)->value(key);
    if (stored.typeId() != QMetaType::QRect)
        return std::nullopt;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    return restorableGeometry(stored.toRect(), screens);
}

WindowGeometryKeeper::WindowGeometryKeeper(QWindow *window, QString settingsFile, QString key, QObject *parent)
    : QObject(parent), m_window(window), m_settingsFile(std::move(settingsFile)), m_key(std::move(key))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &WindowGeometryKeeper::save);
    window->installEventFilter(this);
    // Quitting (Ctrl+Q, the session ending) leaves the windows shown until
    // they are destroyed: their place is written first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &WindowGeometryKeeper::save);
}

void WindowGeometryKeeper::save() const
{
    if (!m_window || !m_window->isVisible() || m_window->visibility() != QWindow::Windowed)
        return;
    auto settings = preferences(m_settingsFile);
    if (settings->value(m_key).toRect() == m_window->geometry())
        return;
    settings->setValue(m_key, m_window->geometry());
    settings->sync();
}

bool WindowGeometryKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            m_settle.start();
            break;
        case QEvent::Close:
            m_settle.stop();
            save();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shop
