#pragma once
#include "location.h"

#include <QString>
#include <QVariantMap>
#include <array>
#include <span>

namespace shop {

// How a page enters and leaves its stack.
enum class PageTransition {
    Default,     // the splash and the tab roots
    FadeThrough, // 300 ms in, 240 ms out: opacity and a slight zoom
    SlideUp,     // 320 ms in, 260 ms out: opacity and a 6 % rise
};

// How long a page takes to arrive and to leave, in milliseconds.
struct TransitionTiming {
    int enterMs;
    int leaveMs;
};
TransitionTiming transitionTiming(PageTransition transition);

// Where a route's page lives: over the whole window (top level) or inside one
// of the shell's five tabs.
enum class RouteKind { TopLevel, Tab };

// Whether a route's screen is part of the program. A pending route shows the
// placeholder page; a ready route shows its screen file, which must be among
// the program's resources (a test loads every ready screen).
enum class ScreenStatus { Ready, Pending };

// One route, with everything the router and the views know of it.
struct RouteDef {
    const char *name;
    const char *pattern; // "/orders/:id"; a ":name" segment matches any non-empty segment
    RouteKind kind;
    int branch; // tab index for RouteKind::Tab, else -1
    PageTransition transition;
    const char *screen; // its QML file under the modules' folder "Shop/": "Features/Catalog/CategoryScreen.qml"
    // The query parameters the screen reads (unused places null). "placed" is
    // a flag, always passed as true or false; the others are passed as text
    // when present.
    std::array<const char *, 2> query;
    ScreenStatus status;
};

inline constexpr int kBranchCount = 5;

// Every route, in the order they are tried: the top-level pages first, then
// the shell's tabs in tab order.
std::span<const RouteDef> routeTable();

// The row of a route by its name; null for a name without one ("error").
const RouteDef *findRoute(const QString &name);

// The initial location of a tab: "/home", "/catalog", "/favorites", "/cart",
// "/profile". Empty for an index out of range.
QString branchPath(int branch);

// A location resolved against the table. A location that matches nothing
// resolves to the "error" page, shown over the whole window.
struct RouteMatch {
    QString name;       // route name, or "error"
    QString location;   // the full text navigated to
    QString path;       // its path part
    QVariantMap params; // typed parameters, only those present
    RouteKind kind = RouteKind::TopLevel;
    int branch = -1;
    PageTransition transition = PageTransition::Default;

    bool isError() const { return name == QLatin1String("error"); }
};

RouteMatch matchLocation(const QString &location);

// Parameter rules, exposed for the tests and for screens that read them back.
qint64 parseId(const QString &text); // decimal integer, 0 when it does not parse
bool parsePlaced(const std::optional<QString> &value); // exactly "1"

} // namespace shop
