#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace shop {

// The QML file that draws a route's screen, as its route row names it: the
// feature screens live in the modules Shop.Features.<Area>, the splash in
// Shop.App. Empty for a name without a row ("error", unknown names).
QString screenResource(const QString &routeName);

// The page shown for a pending route, and for a location that matches no
// route ("error"): it names the route and its location.
QUrl placeholderScreenUrl();

// The URL a view loads for a route:
//  - a name without a row ("error"): the placeholder;
//  - a pending route: the placeholder;
//  - a ready route: its screen file. When that file is not among the
//    program's resources (a module not linked, a file renamed) the result is
//    an empty URL, with a warning: the page stays empty rather than pass for
//    a screen still to be built.
// `resourceExists` answers for a resource path (":/qt/qml/..."); by default
// the program's own resources.
QUrl screenUrl(const QString &routeName);
QUrl screenUrl(const QString &routeName, const std::function<bool(const QString &)> &resourceExists);

} // namespace shop
