/*
 * Turns route names and values into location texts, the reverse of matching. Each public function
 * passes a fixed route name to path(), which fills in the row's pattern, and those with an
 * optional value send the result through withQuery(). Patterns come from the route table, so
 * changing one there changes the links too, but renaming a row requires changing the name here.
 */
#include "routes.h"
#include "route_table.h"

#include <QStringList>
#include <QUrl>

namespace shop {

namespace {

// The encoded form is pure ASCII, so reading it as Latin-1 loses nothing.
QString encoded(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// The route's pattern with its ":name" segment replaced by `value`, encoded.
QString path(const char *routeName, const QString &value = QString())
{
    const RouteDef *route = findRoute(QLatin1String(routeName));
    Q_ASSERT_X(route, "Routes", routeName);
    if (!route)
        return {};
    // "/orders/:id" splits into "", "orders" and ":id"; the empty first piece restores the leading
    // slash on joining, giving "/orders/7".
    QStringList segments = QString::fromLatin1(route->pattern).split(QLatin1Char('/'));
    for (QString &segment : segments) {
        if (segment.startsWith(QLatin1Char(':')))
            segment = encoded(value);
    }
    return segments.join(QLatin1Char('/'));
}

// `base` with "?key=value", or `base` alone for an empty value.
QString withQuery(const QString &base, const char *key, const QString &value)
{
    if (value.isEmpty())
        return base;
    // Always starts the query with "?", so `base` must not have one already.
    return base + QLatin1Char('?') + QLatin1String(key) + QLatin1Char('=') + encoded(value);
}

} // namespace

QString Routes::home() { return path("home"); }
QString Routes::catalog() { return path("catalog"); }
QString Routes::favorites() { return path("favorites"); }
QString Routes::cart() { return path("cart"); }
QString Routes::profile() { return path("profile"); }
QString Routes::category(const QString &slug) { return path("category", slug); }
QString Routes::product(const QString &slug) { return path("product", slug); }
QString Routes::compare() { return path("compare"); }
QString Routes::search(const QString &query) { return withQuery(path("search"), "q", query); }
QString Routes::checkout() { return path("checkout"); }
QString Routes::orders() { return path("orders"); }

QString Routes::order(qint64 id, bool placed)
{
    // False becomes an empty value, which leaves "placed" out; matching reads its absence as false
    // again.
    return withQuery(path("order", QString::number(id)), "placed", placed ? QStringLiteral("1") : QString());
}

QString Routes::addresses() { return path("addresses"); }
QString Routes::chat() { return path("chat"); }
QString Routes::notifications() { return path("notifications"); }
QString Routes::settings() { return path("settings"); }
// `next` may carry its own query: "/orders/7?placed=1" becomes
// "/login?next=%2Forders%2F7%3Fplaced%3D1".
QString Routes::login(const QString &next) { return withQuery(path("login"), "next", next); }
QString Routes::registration(const QString &next) { return withQuery(path("register"), "next", next); }

} // namespace shop
