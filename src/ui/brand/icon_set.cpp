/*
 * Maps the icon names used in the program to their drawings and to the resource paths of the
 * bundled files. The rows are the single source: table() builds a hash from them on first use for
 * the lookups by name, while names() walks the rows themselves. Unknown names yield an empty
 * string instead of an error.
 */
#include "icon_set.h"

#include <QHash>
#include <iterator>

namespace shop {

namespace {

struct IconRow {
    // The lookup key, and also the file name in the resource path.
    const char *name;
    // Style folder and drawing name. Several icon names may share one drawing, as "card" and
    // "credit-card" do.
    const char *drawing;
};

// One row per icon name. The build reads these rows to bundle the drawings, so
// keep one row per line in exactly this shape.
constexpr IconRow kIcons[] = {
    {"arrow-up", "outline/arrow-up"},
    {"arrow-left", "outline/arrow-left"},
    {"arrow-right", "outline/arrow-right"},
    {"badge-check", "outline/check-badge"},
    {"bag", "outline/shopping-bag"},
    {"bell", "outline/bell"},
    {"bolt", "outline/bolt"},
    {"calendar", "outline/calendar-days"},
    {"card", "outline/credit-card"},
    {"cart", "outline/shopping-cart"},
    {"chat", "outline/chat-bubble-left-right"},
    {"check", "outline/check"},
    {"check-bold", "solid/check"},
    {"check-circle", "outline/check-circle"},
    {"chevron-down", "outline/chevron-down"},
    {"chevron-left", "outline/chevron-left"},
    {"chevron-right", "outline/chevron-right"},
    {"chevron-up", "outline/chevron-up"},
    {"clock", "outline/clock"},
    {"close", "outline/x-mark"},
    {"copy", "outline/document-duplicate"},
    {"credit-card", "outline/credit-card"},
    {"cube", "outline/cube"},
    {"document", "outline/document-text"},
    {"external", "outline/arrow-top-right-on-square"},
    {"eye", "outline/eye"},
    {"eye-off", "outline/eye-slash"},
    {"filter", "outline/funnel"},
    {"fire", "outline/fire"},
    {"gift", "outline/gift"},
    {"globe", "outline/globe-alt"},
    {"grid", "outline/squares-2x2"},
    {"heart", "outline/heart"},
    {"heart-solid", "solid/heart"},
    {"home", "outline/home"},
    {"info", "outline/information-circle"},
    {"lock", "outline/lock-closed"},
    {"logout", "outline/arrow-right-start-on-rectangle"},
    {"mail", "outline/envelope"},
    {"menu", "outline/bars-3"},
    {"minus", "outline/minus"},
    {"pencil", "outline/pencil"},
    {"percent", "outline/receipt-percent"},
    {"phone", "outline/phone"},
    {"pin", "outline/map-pin"},
    {"plus", "outline/plus"},
    {"printer", "outline/printer"},
    {"refresh", "outline/arrow-path"},
    {"return", "outline/arrow-uturn-left"},
    {"scale", "outline/scale"},
    {"search", "outline/magnifying-glass"},
    {"settings", "outline/cog-6-tooth"},
    {"shield", "outline/shield-check"},
    {"sparkles", "outline/sparkles"},
    {"star", "outline/star"},
    {"star-solid", "solid/star"},
    {"store", "outline/building-storefront"},
    {"support", "outline/lifebuoy"},
    {"table", "outline/table-cells"},
    {"tag", "outline/tag"},
    {"trash", "outline/trash"},
    {"truck", "outline/truck"},
    {"user", "outline/user"},
    {"user-plus", "outline/user-plus"},
    {"wallet", "outline/wallet"},
    {"warning", "outline/exclamation-triangle"},
};

const QHash<QString, QString> &table()
{
    // Built once, on the first call; initialising a local static is thread-safe, and the hash is
    // only read afterwards.
    static const QHash<QString, QString> icons = [] {
        QHash<QString, QString> map;
        // Names must be unique: a repeated one would replace the earlier drawing here, yet appear
        // twice in names().
        for (const IconRow &row : kIcons)
            map.insert(QLatin1String(row.name), QLatin1String(row.drawing));
        return map;
    }();
    return icons;
}

} // namespace

QString IconSet::drawing(const QString &name)
{
    // value() gives an empty string for a missing key and does not insert it.
    return table().value(name);
}

QString IconSet::resourcePath(const QString &name)
{
    // Checked first, because the path is put together from the name alone and would otherwise look
    // valid for any text.
    if (!table().contains(name))
        return {};
    // Uses the icon name, not the drawing: "bag" gives ":/assets/icons/bag.svg" although its
    // drawing is "outline/shopping-bag".
    return QStringLiteral(":/assets/icons/%1.svg").arg(name);
}

QStringList IconSet::names()
{
    QStringList result;
    result.reserve(int(std::size(kIcons)));
    // Reads the rows and not the hash, whose iteration order is unspecified, so the list keeps the
    // table's order.
    for (const IconRow &row : kIcons)
        result << QLatin1String(row.name);
    return result;
}

} // namespace shop
