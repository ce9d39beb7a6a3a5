#include "route_table.h"

#include <array>

namespace shop {

namespace {

constexpr std::array<RouteDef, 18> kRoutes{{
    {"splash", "/", RouteKind::TopLevel, -1, PageTransition::Default},
    {"login", "/login", RouteKind::TopLevel, -1, PageTransition::SlideUp},
    {"register", "/register", RouteKind::TopLevel, -1, PageTransition::SlideUp},
    {"category", "/c/:slug", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"product", "/p/:slug", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"search", "/search", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"checkout", "/checkout", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"orders", "/orders", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"order", "/orders/:id", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"addresses", "/addresses", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"chat", "/chat", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"notifications", "/notifications", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"settings", "/settings", RouteKind::TopLevel, -1, PageTransition::FadeThrough},
    {"home", "/home", RouteKind::Tab, 0, PageTransition::Default},
    {"catalog", "/catalog", RouteKind::Tab, 1, PageTransition::Default},
    {"favorites", "/favorites", RouteKind::Tab, 2, PageTransition::Default},
    {"cart", "/cart", RouteKind::Tab, 3, PageTransition::Default},
    {"profile", "/profile", RouteKind::Tab, 4, PageTransition::Default},
}};

// Matches the decoded segments against a pattern; fills `captured` with the
// ":name" segments.
bool matchPattern(const char *pattern, const std::vector<QString> &segments, QVariantMap &captured)
{
    const Location patternLoc = Location::parse(QLatin1String(pattern));
    const std::vector<QString> parts = patternLoc.segments();
    if (parts.size() != segments.size())
        return false;
    QVariantMap found;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].startsWith(QLatin1Char(':'))) {
            if (segments[i].isEmpty())
                return false;
            found.insert(parts[i].mid(1), segments[i]);
        } else if (parts[i] != segments[i]) {
            return false;
        }
    }
    captured = found;
    return true;
}

// Turns captured segments and the query into the route's typed parameters.
QVariantMap typedParams(const QString &name, const QVariantMap &captured, const Location &loc)
{
    QVariantMap params;
    if (captured.contains(QStringLiteral("slug")))
        params.insert(QStringLiteral("slug"), captured.value(QStringLiteral("slug")).toString());
    if (name == QLatin1String("order")) {
        params.insert(QStringLiteral("id"), parseId(captured.value(QStringLiteral("id")).toString()));
        params.insert(QStringLiteral("placed"), parsePlaced(loc.queryParameter(QStringLiteral("placed"))));
    }
    if (name == QLatin1String("search")) {
        if (auto q = loc.queryParameter(QStringLiteral("q")))
            params.insert(QStringLiteral("q"), *q);
    }
    if (name == QLatin1String("login") || name == QLatin1String("register")) {
        if (auto next = loc.queryParameter(QStringLiteral("next")))
            params.insert(QStringLiteral("next"), *next);
    }
    return params;
}

} // namespace

std::span<const RouteDef> routeTable() { return kRoutes; }

QString branchPath(int branch)
{
    for (const RouteDef &route : kRoutes) {
        if (route.kind == RouteKind::Tab && route.branch == branch)
            return QLatin1String(route.pattern);
    }
    return {};
}

TransitionTiming transitionTiming(PageTransition transition)
{
    switch (transition) {
    case PageTransition::FadeThrough:
        return {300, 240};
    case PageTransition::SlideUp:
        return {320, 260};
    case PageTransition::Default:
        break;
    }
    return {250, 200};
}

qint64 parseId(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

bool parsePlaced(const std::optional<QString> &value)
{
    return value && *value == QLatin1String("1");
}

RouteMatch matchLocation(const QString &location)
{
    const Location loc = Location::parse(location);
    RouteMatch match;
    match.location = location;
    match.path = loc.path();
    if (loc.path().startsWith(QLatin1Char('/'))) {
        const std::vector<QString> segments = loc.segments();
        for (const RouteDef &route : kRoutes) {
            QVariantMap captured;
            if (!matchPattern(route.pattern, segments, captured))
                continue;
            match.name = QLatin1String(route.name);
            match.params = typedParams(match.name, captured, loc);
            match.kind = route.kind;
            match.branch = route.branch;
            match.transition = route.transition;
            return match;
        }
    }
    match.name = QStringLiteral("error");
    match.kind = RouteKind::TopLevel;
    match.transition = PageTransition::Default;
    return match;
}

} // namespace shop
