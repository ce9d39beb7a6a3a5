/*
 * Sends alerts to the notification server and leads the shopper's choice back to a route. The
 * first alerts wait until the server has told its capabilities, since the body's form depends on
 * them; later ones go out directly. The id in each Notify reply is stored with the alert's route,
 * and an ActionInvoked signal with that id hands the route to the opener.
 */
#include "desktop_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace shop {

namespace {

const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNotifyInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr qsizetype kRememberedRoutes = 64;

QDBusMessage notifyCall(const QString &method) { return QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyInterface, method); }

} // namespace

DesktopNotifications::DesktopNotifications(Opener open, const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_open(std::move(open)), m_bus(bus)
{
    m_bus.connect(kNotifyService, kNotifyPath, kNotifyInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kNotifyService, kNotifyPath, kNotifyInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

void DesktopNotifications::show(const DesktopAlert &alert)
{
    // Tests whether the answer is known, not what it is: a server without markup passes too.
    if (m_readsMarkup) {
        notify(alert);
        return;
    }
    m_waiting << alert;
    // One question is enough; alerts arriving meanwhile join the queue.
    if (m_asking)
        return;
    m_asking = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notifyCall(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_asking = false;
        const QDBusPendingReply<QStringList> reply = *w;
        // The answer stays unknown after an error, so the next alert asks again.
        if (reply.isError()) {
            m_waiting.clear(); // no notification server: nothing to show
            return;
        }
        m_readsMarkup = reply.value().contains(QStringLiteral("body-markup"));
        const QList<DesktopAlert> waiting = std::exchange(m_waiting, {});
        for (const DesktopAlert &alert : waiting)
            notify(alert);
    });
}

void DesktopNotifications::notify(const DesktopAlert &alert)
{
    QDBusMessage message = notifyCall(QStringLiteral("Notify"));
    // Pairs of key and label. "default" stands for a click on the notification itself, "open" for
    // the button.
    const QStringList actions{QStringLiteral("default"), QStringLiteral("Открыть"), QStringLiteral("open"),
                              QStringLiteral("Открыть")};
    const QVariantMap hints{{QStringLiteral("desktop-entry"), appId}};
    // Order and types are fixed by the Notify signature, hence the explicit casts. Zero replaces
    // no earlier notification, and -1 leaves the display time to the server.
    message << appName << uint(0) << appId << alert.summary
            << alerts::notificationBody(alert.body, m_readsMarkup.value_or(true)) << actions << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    // The route is copied because the alert may be gone when the reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, route = alert.route](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (!reply.isError())
            remember(reply.value(), route);
    });
}

void DesktopNotifications::remember(uint id, const QString &route)
{
    m_routes.insert(id, route);
    // The map is sorted by id, so a 65th entry pushes out the lowest id.
    while (m_routes.size() > kRememberedRoutes)
        m_routes.erase(m_routes.begin());
}

void DesktopNotifications::onActionInvoked(uint id, const QString &action)
{
    if (action != QLatin1String("default") && action != QLatin1String("open"))
        return;
    const auto found = m_routes.constFind(id);
    if (found == m_routes.cend())
        return; // another program's notification, or one already handled
    const QString route = *found;
    // Removed before opening, so a repeated signal for this id does nothing; the route was copied
    // first because erasing invalidates the iterator.
    m_routes.erase(found);
    if (m_open)
        m_open(route);
}

void DesktopNotifications::onClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    m_routes.remove(id);
}

} // namespace shop
