/*
 * Plays the notification daemon on a session bus connection of its own. The constructor exports
 * the slots and claims the service name; Notify then records each call with the id it returns, and
 * a test hands such an id to invoke to send the shopper's choice back as a signal.
 */
#include "notification_server.h"

#include <QDBusMessage>
#include <QUuid>

namespace shop::test {

NotificationServer::NotificationServer()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                          QStringLiteral("notification-server-") + QUuid::createUuid().toString()))
{
    // The object goes first, so a client that sees the service name finds the slots ready; if that
    // fails, the name is not claimed.
    m_registered = m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots)
                   && m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

NotificationServer::~NotificationServer()
{
    m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    QDBusConnection::disconnectFromBus(m_bus.name());
}

void NotificationServer::invoke(uint id, const QString &action)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    signal << id << action;
    m_bus.send(signal);
}

QStringList NotificationServer::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
}

uint NotificationServer::Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
{
    // The record and the reply carry the same id: 41 for the first call, 42 for the next.
    calls << NotifyCall{appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, m_nextId};
    return m_nextId++;
}

void NotificationServer::CloseNotification(uint id) { Q_UNUSED(id); }

} // namespace shop::test
