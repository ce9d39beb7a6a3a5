#pragma once
// The desktop's notification server, played by a test on its own session
// bus: no package here provides a notification daemon that runs without a
// desktop, so a real D-Bus service object owns org.freedesktop.Notifications
// on a connection of its own and records every Notify call the client makes
// over the bus; `invoke` is the shopper picking an action of one.
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace shop::test {

struct NotifyCall {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = 0;
    uint id = 0;
};

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    NotificationServer();
    ~NotificationServer() override;
    bool registered() const { return m_registered; }

    // What the shopper does with a notification on screen.
    void invoke(uint id, const QString &action);

    QList<NotifyCall> calls;

public slots:
    QStringList GetCapabilities();
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    uint m_nextId = 41;
};

} // namespace shop::test
