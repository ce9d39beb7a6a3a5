/*
 * Resolves route names to QML files through the route table, choosing between the route's own
 * screen, the placeholder and an empty URL.
 */
#include "screen_urls.h"
#include "route_table.h"

#include <QFile>
#include <QDebug>

namespace shop {

namespace {

const QString kPrefix = QStringLiteral("/qt/qml/Shop/");

} // namespace

QString screenResource(const QString &routeName)
{
    const RouteDef *route = findRoute(routeName);
    return route ? QStringLiteral(":") + kPrefix + QLatin1String(route->screen) : QString();
}

QUrl placeholderScreenUrl()
{
    return QUrl(QStringLiteral("qrc:") + kPrefix + QStringLiteral("App/PlaceholderScreen.qml"));
}

QUrl screenUrl(const QString &routeName)
{
    return screenUrl(routeName, [](const QString &resource) { return QFile::exists(resource); });
}

QUrl screenUrl(const QString &routeName, const std::function<bool(const QString &)> &resourceExists)
{
    const RouteDef *route = findRoute(routeName);
    // Past this test the name has a row, so screenResource() below cannot return an empty path.
    if (!route || route->status == ScreenStatus::Pending)
        return placeholderScreenUrl();
    const QString resource = screenResource(routeName);
    if (!resourceExists(resource)) {
        qWarning().noquote() << "The screen of the route" << routeName << "is not among the resources:" << resource;
        return {};
    }
    // `resource` already starts with ":", so "qrc" in front completes the scheme: QFile takes
    // ":/...", a URL needs "qrc:/...".
    return QUrl(QStringLiteral("qrc") + resource);
}

} // namespace shop
