/*
 * Builds the texts and menus that the profile tab and the settings page show. The menu functions
 * return lists of QVariantMap, so QML reads each entry by key: entry() makes the rows that open a
 * route of the app, link() those that carry a web address. Nothing is stored between calls; a menu
 * built from Me is a snapshot and has to be built again when the counts change.
 */
#include "features/profile/profile_rules.h"

#include "models/account.h"
#include "router/routes.h"

#include <QTextBoundaryFinder>
#include <QVariantMap>

namespace shop::profile {

QString avatarLetter(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    // A grapheme can span several QChars, so cutting after the first one could split an emoji or
    // drop an accent. For "анна" the boundary is 1 and the answer is "А".
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : trimmed.size()).toUpper();
}

namespace {
// The label is decoded as UTF-8 because it holds Cyrillic; the icon name must stay within Latin-1.
QVariantMap entry(const char *icon, const char *label, qint64 badge, const QString &route)
{
    return {{QStringLiteral("icon"), QLatin1String(icon)},
            {QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("badge"), badge},
            {QStringLiteral("route"), route}};
}

QVariantMap link(const char *icon, const char *label, const QString &url)
{
    return {{QStringLiteral("icon"), QLatin1String(icon)},
            {QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("url"), url}};
}
} // namespace

QVariantList accountMenu(const Me &me)
{
    // Rows without a counter pass 0, so the "badge" key is present in each row.
    return {entry("bag", "Мои заказы", 0, Routes::orders()),
            entry("chat", "Чат с магазином", me.unreadChats, Routes::chat()),
            entry("bell", "Уведомления", me.unreadNotifications, Routes::notifications()),
            entry("pin", "Адреса и получатели", 0, Routes::addresses()),
            entry("pencil", "Настройки профиля", 0, Routes::settings())};
}

QVariantList signOutMenu()
{
    return {QVariantMap{{QStringLiteral("icon"), QStringLiteral("logout")},
                        {QStringLiteral("label"), QStringLiteral("Выйти")},
                        {QStringLiteral("destructive"), true}}};
}

QVariantList shopLinks(const QString &siteUrl)
{
    // The paths are appended as they are, so siteUrl must come without a slash at its end.
    return {link("external", "Открыть сайт магазина", siteUrl),
            link("shield", "Политика конфиденциальности", siteUrl + QStringLiteral("/privacy")),
            link("info", "Условия продажи", siteUrl + QStringLiteral("/oferta"))};
}

QString footer(const QString &host, const QString &version) { return host + QStringLiteral(" · сборка ") + version; }

QString passwordMismatch(const QString &password, const QString &repeated)
{
    // Two empty texts count as equal: this checks the repetition, not whether a password was
    // entered.
    return password == repeated ? QString() : QStringLiteral("Пароли не совпадают.");
}

} // namespace shop::profile
