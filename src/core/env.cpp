/*
 * Derives the API address and host from the site address set at build time, and keeps the start
 * route.
 */
#include "env.h"
#include "env_config.h"
#include <QUrl>

namespace shop {

QString Env::siteUrl() { return QStringLiteral(SHOP_SITE_URL_VALUE); }
QString Env::apiUrl() { return siteUrl() + QStringLiteral("/api/v1"); }
QString Env::host() { return QUrl(siteUrl()).host(); }
QString Env::version() { return QStringLiteral(SHOP_VERSION_TEXT); }

// Returns a reference to one static, so assigning through it changes what later callers read.
QString &startRoute()
{
    static QString route = QStringLiteral("/home");
    return route;
}

QString routeFromArguments(const QStringList &arguments, const QString &fallback)
{
    static const QString prefix = QStringLiteral("--route=");
    QString route = fallback;
    for (const QString &arg : arguments) {
        // A bare "--route=" gives an empty route, not the fallback.
        if (arg.startsWith(prefix))
            route = arg.mid(prefix.size());
    }
    return route;
}

} // namespace shop
