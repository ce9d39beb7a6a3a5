#pragma once
// The profile tab's and the settings page's rules, kept out of QML so that
// tests reach them: the avatar's letter, the menus' entries, the footer line,
// and the password form's check before anything is sent.
#include <QString>
#include <QVariantList>

namespace shop {
struct Me;
}

namespace shop::profile {

// The first user-perceived character of the name, upper-cased (an emoji or
// a letter with its accents stays whole); "?" for a blank name.
QString avatarLetter(const QString &name);

// The account menu: {icon, label, badge, route} for the orders, the chat (its
// unread count), the notifications (theirs), the addresses and the settings.
QVariantList accountMenu(const Me &me);

// The last menu: signing out, {icon, label, destructive}.
QVariantList signOutMenu();

// The shop's web pages: {icon, label, url} for the site itself, its privacy
// policy and its terms of sale, all under `siteUrl`.
QVariantList shopLinks(const QString &siteUrl);

// The line under the menus: the site's host and the build.
QString footer(const QString &host, const QString &version);

// The password form's own check: the repeated password must equal the new
// one exactly as typed. The message for the repeat field, or an empty text.
QString passwordMismatch(const QString &password, const QString &repeated);

} // namespace shop::profile
