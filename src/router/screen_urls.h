#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace shop {

// The QML file that draws a route's screen, by route name: the feature
// screens live in the modules Shop.Features.<Area>, the splash in Shop.App.
// Empty for a name without a screen of its own ("error", unknown names).
QString screenResource(const QString &routeName);

// The page used for a route whose screen file is not part of the program
// (yet): it names the route and its location.
QUrl placeholderScreenUrl();

// The URL a view loads for a route: its screen when that file is among the
// program's resources, else the placeholder. `resourceExists` answers for a
// resource path (":/qt/qml/..."); by default the program's own resources.
QUrl screenUrl(const QString &routeName);
QUrl screenUrl(const QString &routeName, const std::function<bool(const QString &)> &resourceExists);

} // namespace shop
