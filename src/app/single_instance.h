#pragma once
// One running client per desktop session. The first launch claims the
// application's name on the session bus and serves the standard
// org.freedesktop.Application interface there; a later launch finds the name
// taken, hands its request (a link, a route, a new window) to the running
// client and ends. Without a session bus the client runs on its own: one
// instance is then not enforced.
#include <QDBusAbstractAdaptor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace shop {

// The application's id: desktop entry, window class and bus name.
inline constexpr char kApplicationId[] = "ru.magazin.Shop";
inline constexpr char kApplicationPath[] = "/ru/magazin/Shop";

// What a launch asks of the client.
struct LaunchRequest {
    QString route;     // a location of the client, as "--route=" gives it
    QStringList links; // links from outside (mapped by the receiving client)
    bool newWindow = false;

    friend bool operator==(const LaunchRequest &, const LaunchRequest &) = default;
};

// The request as org.freedesktop.Application carries it, and back:
//  - links: Open(uris, {"new-window": <bool>})
//  - a route: ActivateAction("open-route" or "new-window", [route], {})
//  - only a new window: ActivateAction("new-window", [], {})
//  - nothing: Activate({})
// A method or action that is not one of these reads as none.
struct BusCall {
    QString method;
    QVariantList arguments;
};
BusCall busCallFor(const LaunchRequest &request);
std::optional<LaunchRequest> requestFromBus(const QString &method, const QVariantList &arguments);

class ShopApp;
class SingleInstance;

// Does what a launch asked in the running client: opens its links (refusing
// the ones that are not the shop's), else its route, else a new window on
// the home, else just brings the last used window to the front.
void openLaunch(ShopApp &app, const LaunchRequest &request);

// org.freedesktop.Application on the application's object.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    // Exported on `object`, handing what arrives to `owner`.
    ApplicationAdaptor(QObject *object, SingleInstance *owner);

public slots:
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &actionName, const QVariantList &parameter, const QVariantMap &platformData);

private:
    SingleInstance *m_owner;
};

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum Outcome {
        First,      // this process holds the name and serves later launches
        HandedOver, // a running client took the request; this one should end
        NoBus,      // no session bus: run alone
        NoAnswer,   // a client holds the name but did not answer
    };

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // Claims the name, or hands `request` to the process that holds it.
    Outcome claimOrHandOver(const LaunchRequest &request);

    // Requests from later launches go to `handler` from now on; those that
    // came before are handed to it at once, in order.
    void serve(std::function<void(const LaunchRequest &)> handler);

    void receive(const LaunchRequest &request);

private:
    bool claim();

    QObject m_object; // the object the adaptor is exported on
    bool m_registered = false;
    std::function<void(const LaunchRequest &)> m_handler;
    std::vector<LaunchRequest> m_waiting;
};

} // namespace shop
