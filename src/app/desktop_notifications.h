#pragma once
// Shows DesktopAlerts as the desktop's notifications over the session bus
// (org.freedesktop.Notifications) and, when the shopper picks one (its body
// or its "Открыть"), hands its route to the opener. Every call is
// asynchronous: a notification server that is slow or missing never holds
// the window up, and nothing is shown then.
#include "providers/alert_rules.h"

#include <QDBusConnection>
#include <QMap>
#include <QObject>
#include <functional>
#include <optional>

class QDBusPendingCallWatcher;

namespace shop {

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<void(const QString &route)>;

    static inline const QString appName = QStringLiteral("Магазин");
    static inline const QString appId = QStringLiteral("ru.magazin.Shop");

    explicit DesktopNotifications(Opener open, const QDBusConnection &bus = QDBusConnection::sessionBus(),
                                  QObject *parent = nullptr);

    void show(const shop::DesktopAlert &alert);

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    void notify(const DesktopAlert &alert);
    void remember(uint id, const QString &route);

    Opener m_open;
    QDBusConnection m_bus;
    // Whether the server reads markup in bodies; asked once, before the
    // first notification.
    std::optional<bool> m_readsMarkup;
    bool m_asking = false;
    QList<DesktopAlert> m_waiting;
    // The routes of the notifications on screen, by the server's id; the
    // oldest go first past a few dozen (a server may never say "closed").
    QMap<uint, QString> m_routes;
};

} // namespace shop
