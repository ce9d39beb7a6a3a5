/*
 * Holds the route table and resolves a location's text against it. matchLocation parses the text,
 * tries the rows from top to bottom and stops at the first whose pattern fits, so of two patterns
 * that could fit one location the upper row wins. matchPattern collects the raw text of the
 * ":name" segments, and typedParams turns it, together with the query keys the row lists, into the
 * values the page receives. The remaining functions look rows up by name or tab, or apply one
 * small rule. The table is constant and nothing here keeps mutable state.
 */
#include "route_table.h"

namespace shop {

namespace {

using enum RouteKind;
using enum PageTransition;
using enum ScreenStatus;

// One row per route. A new screen is one row here (Pending until its QML file
// is built, then Ready) and its file in the feature's module.
// Its size is what it holds: a row added is a route, with no count to keep.
constexpr RouteDef kRoutes[] = {
    // name, pattern, kind, tab, transition, screen file, query keys, screen
    {"splash", "/", TopLevel, -1, Default, "App/SplashScreen.qml", {}, Ready},
    {"login", "/login", TopLevel, -1, SlideUp, "Features/Auth/LoginScreen.qml", {"next"}, Ready},
    {"register", "/register", TopLevel, -1, SlideUp, "Features/Auth/RegisterScreen.qml", {"next"}, Ready},
    {"category", "/c/:slug", TopLevel, -1, FadeThrough, "Features/Catalog/CategoryScreen.qml", {}, Ready},
    {"product", "/p/:slug", TopLevel, -1, FadeThrough, "Features/Product/ProductScreen.qml", {}, Ready},
    {"compare", "/compare", TopLevel, -1, FadeThrough, "Features/Compare/CompareScreen.qml", {}, Ready},
    {"search", "/search", TopLevel, -1, FadeThrough, "Features/Search/SearchScreen.qml", {"q"}, Ready},
    {"checkout", "/checkout", TopLevel, -1, FadeThrough, "Features/Checkout/CheckoutScreen.qml", {}, Ready},
    {"orders", "/orders", TopLevel, -1, FadeThrough, "Features/Orders/OrdersScreen.qml", {}, Ready},
    {"order", "/orders/:id", TopLevel, -1, FadeThrough, "Features/Orders/OrderScreen.qml", {"placed"}, Ready},
    {"addresses", "/addresses", TopLevel, -1, FadeThrough, "Features/Account/AddressesScreen.qml", {}, Ready},
    {"chat", "/chat", TopLevel, -1, FadeThrough, "Features/Chat/ChatScreen.qml", {}, Ready},
    {"notifications", "/notifications", TopLevel, -1, FadeThrough, "Features/Account/NotificationsScreen.qml", {},
     Ready},
    {"settings", "/settings", TopLevel, -1, FadeThrough, "Features/Profile/SettingsScreen.qml", {}, Ready},
    {"home", "/home", Tab, 0, Default, "Features/Home/HomeScreen.qml", {}, Ready},
    {"catalog", "/catalog", Tab, 1, Default, "Features/Catalog/CatalogScreen.qml", {}, Ready},
    {"favorites", "/favorites", Tab, 2, Default, "Features/Favorites/FavoritesScreen.qml", {}, Ready},
    {"cart", "/cart", Tab, 3, Default, "Features/Cart/CartScreen.qml", {}, Ready},
    {"profile", "/profile", Tab, 4, Default, "Features/Profile/ProfileScreen.qml", {}, Ready},
};

// Matches the decoded segments against a pattern; fills `captured` with the
// ":name" segments.
bool matchPattern(const char *pattern, const std::vector<QString> &segments, QVariantMap &captured)
{
    const Location patternLoc = Location::parse(QLatin1String(pattern));
    const std::vector<QString> parts = patternLoc.segments();
    // Counts must agree before segments are compared, so "/orders" and "/orders/:id" never compete
    // for the same location.
    if (parts.size() != segments.size())
        return false;
    // Gathered apart so that a mismatch in a later segment leaves the caller's map untouched.
    QVariantMap found;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].startsWith(QLatin1Char(':'))) {
            if (segments[i].isEmpty())
                return false;
            // mid(1) drops the colon: ":slug" matched against "shoes" stores slug = "shoes".
            found.insert(parts[i].mid(1), segments[i]);
        } else if (parts[i] != segments[i]) {
            // Fixed segments compare case-sensitively, so "/Cart" does not reach "/cart".
            return false;
        }
    }
    captured = found;
    return true;
}

// Turns the captured segments and the query keys the route reads into its
// typed parameters: an "id" segment is a number, other segments are text.
QVariantMap typedParams(const RouteDef &route, const QVariantMap &captured, const Location &loc)
{
    QVariantMap params;
    for (auto it = captured.cbegin(); it != captured.cend(); ++it) {
        const QString text = it.value().toString();
        // Text that is no number does not undo the match: "/orders/abc" still opens the order
        // route, with id 0.
        if (it.key() == QLatin1String("id"))
            params.insert(it.key(), parseId(text));
        else
            params.insert(it.key(), text);
    }
    // A row naming fewer than two keys has null in the places left over, and a QString made from
    // null would be an empty key.
    for (const char *key : route.query) {
        if (!key)
            continue;
        const QString name = QLatin1String(key);
        const std::optional<QString> value = loc.queryParameter(name);
        // Tested before presence, so the flag is set either way: "/orders/7" gives placed = false
        // and "/orders/7?placed=1" gives true. Another key that is absent gets no entry at all.
        if (name == QLatin1String("placed"))
            params.insert(name, parsePlaced(value));
        else if (value)
            params.insert(name, *value);
    }
    return params;
}

} // namespace

// The rows have static storage, so the span, and the pointers findRoute returns, stay valid for
// the whole run.
std::span<const RouteDef> routeTable() { return kRoutes; }

const RouteDef *findRoute(const QString &name)
{
    for (const RouteDef &route : kRoutes) {
        if (name == QLatin1String(route.name))
            return &route;
    }
    return nullptr;
}

QString branchPath(int branch)
{
    for (const RouteDef &route : kRoutes) {
        // The kind is checked too because top-level rows carry branch -1: without it
        // branchPath(-1) would return the splash's "/". Tab patterns hold no ":name" segment, so
        // the pattern itself is a usable location.
        if (route.kind == RouteKind::Tab && route.branch == branch)
            return QLatin1String(route.pattern);
    }
    return {};
}

TransitionTiming transitionTiming(PageTransition transition)
{
    // There is no default label, which lets the compiler warn when a new transition is left out;
    // Default itself leaves the switch for the timing below.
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
    // Trailing letters and overflow both clear `ok`: "12abc" and "9223372036854775808" give 0, as
    // does a literal "0", so a caller cannot tell these apart. A minus sign is accepted: "-5"
    // gives -5.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

bool parsePlaced(const std::optional<QString> &value)
{
    // The presence test must come first, since an empty optional may not be dereferenced. "true",
    // "01" and an empty value all count as false.
    return value && *value == QLatin1String("1");
}

RouteMatch matchLocation(const QString &location)
{
    const Location loc = Location::parse(location);
    RouteMatch match;
    match.location = location;
    match.path = loc.path();
    // Text without a leading slash skips the table and ends on the error page, whatever its
    // segments would match.
    if (loc.path().startsWith(QLatin1Char('/'))) {
        const std::vector<QString> segments = loc.segments();
        for (const RouteDef &route : kRoutes) {
            QVariantMap captured;
            if (!matchPattern(route.pattern, segments, captured))
                continue;
            match.name = QLatin1String(route.name);
            match.params = typedParams(route, captured, loc);
            match.kind = route.kind;
            match.branch = route.branch;
            match.transition = route.transition;
            return match;
        }
    }
    // No row fitted. Location and path were set above and stay available to the error page, while
    // params stay empty and branch keeps its -1.
    match.name = QStringLiteral("error");
    match.kind = RouteKind::TopLevel;
    match.transition = PageTransition::Default;
    return match;
}

} // namespace shop
