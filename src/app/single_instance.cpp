/*
 * Carries a launch request between processes as one D-Bus call. On the sending side
 * claimOrHandOver tries to take the bus name and, when it can't, has busCallFor shape the request
 * and sends it to the name's holder. On the receiving side the adaptor's slots read the call back
 * through requestFromBus and pass the result to SingleInstance::receive, which gives it to the
 * handler or queues it until serve sets one. openLaunch then turns a request into calls on
 * ShopApp.
 */
#include "single_instance.h"
#include "router/routes.h"
#include "shop_app.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace shop {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Application");
const QString kOpenRoute = QStringLiteral("open-route");
// The action's name, and the key of Open's platform data that asks for it.
const QString kNewWindow = QStringLiteral("new-window");
// A running client answers at once; one that takes longer is stuck.
constexpr int kCallTimeoutMs = 10000;

} // namespace

// One launch makes one call, so the first match wins: links, then route, then new window. A
// request with both links and a route sends only the links.
BusCall busCallFor(const LaunchRequest &request)
{
    if (!request.links.isEmpty())
        return {QStringLiteral("Open"),
                {request.links, QVariantMap{{kNewWindow, request.newWindow}}}};
    // The action name carries the new-window flag here: route "/a" with newWindow set becomes
    // ActivateAction("new-window", ["/a"], {}), which requestFromBus reads back as the same
    // request.
    if (!request.route.isEmpty())
        return {QStringLiteral("ActivateAction"),
                {request.newWindow ? kNewWindow : kOpenRoute, QVariantList{request.route}, QVariantMap()}};
    if (request.newWindow)
        return {QStringLiteral("ActivateAction"), {kNewWindow, QVariantList(), QVariantMap()}};
    return {QStringLiteral("Activate"), {QVariantMap()}};
}

std::optional<LaunchRequest> requestFromBus(const QString &method, const QVariantList &arguments)
{
    LaunchRequest request;
    if (method == QLatin1String("Activate"))
        return request;
    if (method == QLatin1String("Open") && arguments.size() == 2) {
        request.links = arguments.at(0).toStringList();
        // Platform data without this key yields an invalid variant, which reads as false.
        request.newWindow = arguments.at(1).toMap().value(kNewWindow).toBool();
        return request;
    }
    if (method != QLatin1String("ActivateAction") || arguments.size() != 3)
        return std::nullopt;
    const QString action = arguments.at(0).toString();
    const QVariantList parameter = arguments.at(1).toList();
    if (action != kOpenRoute && action != kNewWindow)
        return std::nullopt;
    // "open-route" needs its route; "new-window" may have one.
    if (parameter.size() > 1 || (action == kOpenRoute && parameter.isEmpty()))
        return std::nullopt;
    // An element may still be wrapped in a QDBusVariant. It is unwrapped before the type check,
    // which would otherwise refuse a wrapped string.
    if (!parameter.isEmpty()) {
        QVariant route = parameter.constFirst();
        if (route.canConvert<QDBusVariant>() && route.typeId() == qMetaTypeId<QDBusVariant>())
            route = qvariant_cast<QDBusVariant>(route).variant();
        if (route.typeId() != QMetaType::QString)
            return std::nullopt;
        request.route = route.toString();
    }
    request.newWindow = action == kNewWindow;
    return request;
}

void openLaunch(ShopApp &app, const LaunchRequest &request)
{
    if (!request.links.isEmpty()) {
        // With newWindow set, each accepted link gets its own window: three links open three.
        for (const QString &link : request.links)
            app.openLink(link, request.newWindow);
    } else if (!request.route.isEmpty() || request.newWindow) {
        // The route can be empty here only when a new window was asked for, and that window then
        // starts on the home.
        app.openRoute(request.route.isEmpty() ? Routes::home() : request.route, request.newWindow);
    } else {
        app.openRoute(QString(), false);
    }
}

ApplicationAdaptor::ApplicationAdaptor(QObject *object, SingleInstance *owner)
    : QDBusAbstractAdaptor(object), m_owner(owner)
{
}

void ApplicationAdaptor::Activate(const QVariantMap &platformData)
{
    if (auto request = requestFromBus(QStringLiteral("Activate"), {platformData}))
        m_owner->receive(*request);
}

void ApplicationAdaptor::Open(const QStringList &uris, const QVariantMap &platformData)
{
    if (auto request = requestFromBus(QStringLiteral("Open"), {uris, platformData}))
        m_owner->receive(*request);
}

void ApplicationAdaptor::ActivateAction(const QString &actionName, const QVariantList &parameter,
                                        const QVariantMap &platformData)
{
    if (auto request = requestFromBus(QStringLiteral("ActivateAction"), {actionName, parameter, platformData}))
        m_owner->receive(*request);
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent)
{
    // The adaptor is a child of m_object, which deletes it and through which ExportAdaptors finds
    // it.
    new ApplicationAdaptor(&m_object, this);
}

SingleInstance::~SingleInstance()
{
    if (!m_registered)
        return;
    // The name goes before the object, the reverse of claiming, so the name is not left pointing
    // at a missing object.
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QLatin1String(kApplicationId));
    bus.unregisterObject(QLatin1String(kApplicationPath));
}

// Relies on claimOrHandOver having checked that the bus interface exists. Without queueing, a
// taken name counts as a refusal at once instead of being granted later.
bool SingleInstance::claim()
{
    QDBusConnectionInterface *names = QDBusConnection::sessionBus().interface();
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        names->registerService(QLatin1String(kApplicationId), QDBusConnectionInterface::DontQueueService,
                               QDBusConnectionInterface::DontAllowReplacement);
    m_registered = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    return m_registered;
}

SingleInstance::Outcome SingleInstance::claimOrHandOver(const LaunchRequest &request)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return NoBus;
    // The object is there before the name, so whoever sees the name can call it.
    if (!bus.registerObject(QLatin1String(kApplicationPath), &m_object, QDBusConnection::ExportAdaptors))
        return NoBus;
    // Twice: a client that was just ending may have let the name go in between.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (claim())
            return First;
        const BusCall call = busCallFor(request);
        QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(kApplicationId),
                                                              QLatin1String(kApplicationPath), kInterface, call.method);
        message.setArguments(call.arguments);
        // Blocks for up to 10 seconds per attempt, so about 20 before NoAnswer. An error reply
        // also leads to the next attempt.
        const QDBusMessage answer = bus.call(message, QDBus::Block, kCallTimeoutMs);
        if (answer.type() == QDBusMessage::ReplyMessage)
            return HandedOver;
    }
    return NoAnswer;
}

void SingleInstance::serve(std::function<void(const LaunchRequest &)> handler)
{
    m_handler = std::move(handler);
    // The queue is swapped out first, so a handler that re-enters this object cannot change the
    // list being walked.
    std::vector<LaunchRequest> waiting;
    waiting.swap(m_waiting);
    for (const LaunchRequest &request : waiting)
        m_handler(request);
}

void SingleInstance::receive(const LaunchRequest &request)
{
    if (m_handler)
        m_handler(request);
    else
        m_waiting.push_back(request);
}

} // namespace shop
