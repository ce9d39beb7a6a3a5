/*
 * Decides what the navigation bar shows: its entries, their badges, the icon of a selected entry
 * and the highlight's position. The functions in the shell namespace hold the rules, and
 * ShellRules wraps two of them in types QML can read.
 */
#include "shell_rules.h"
#include "core/layout_metrics.h"

#include <QVariantMap>

namespace shop {

namespace shell {

QList<NavItem> navItems(qint64 favorites, qint64 cartCount, bool signedIn, qint64 accountUnread)
{
    // The position in this list is the index iconFor and highlightX work with, so reordering
    // entries also affects kFavoritesTab.
    return {
        {QStringLiteral("home"), QStringLiteral("Главная"), 0},
        {QStringLiteral("grid"), QStringLiteral("Каталог"), 0},
        {QStringLiteral("heart"), QStringLiteral("Избранное"), favorites},
        {QStringLiteral("cart"), QStringLiteral("Корзина"), cartCount},
        {QStringLiteral("user"), signedIn ? QStringLiteral("Кабинет") : QStringLiteral("Войти"), signedIn ? accountUnread : 0},
    };
}

QString iconFor(const NavItem &item, int index, bool selected)
{
    if (selected && index == kFavoritesTab)
        return QStringLiteral("heart-solid");
    return item.icon;
}

double highlightX(double barWidth, int entries, int index)
{
    if (entries <= 0)
        return 0;
    // Places the highlight 28 left of the entry's centre: width 400, 5 entries and index 2 give 80
    // * 2.5 - 28 = 172.
    return barWidth / entries * (index + 0.5) - 28;
}


} // namespace shell

QVariantList ShellRules::navItems(qint64 favorites, qint64 cartCount, bool signedIn, qint64 accountUnread) const
{
    QVariantList out;
    for (const NavItem &item : shell::navItems(favorites, cartCount, signedIn, accountUnread))
        out << QVariantMap{{QStringLiteral("icon"), item.icon},
                           {QStringLiteral("label"), item.label},
                           {QStringLiteral("badge"), item.badge}};
    return out;
}

QString ShellRules::iconFor(const QString &icon, int index, bool selected) const
{
    // The rule reads just the icon, so label and badge stay blank.
    return shell::iconFor(NavItem{icon, {}, 0}, index, selected);
}

} // namespace shop
