#pragma once
#include <QString>
#include <QStringList>

namespace shop {

// The application's icon names and the drawings behind them. Each name maps to
// one file of the outline or solid set; only mapped files are bundled, under
// ":/assets/icons/" + name + ".svg".
class IconSet {
public:
    IconSet() = delete;
    // "outline/heart" for "heart"; empty for a name the set does not hold.
    static QString drawing(const QString &name);
    // The bundled resource of a name, or empty for an unknown name.
    static QString resourcePath(const QString &name);
    static QStringList names();
};

} // namespace shop
