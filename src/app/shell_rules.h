#pragma once
// The navigation shell's rules: the five entries with their badges, the
// floating bar's highlight position and the room a tab leaves under it.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

struct NavItem {
    QString icon;
    QString label;
    qint64 badge = 0;
};

namespace shell {
constexpr int kFavoritesTab = 2;
// The entries in tab order; the last one says whether someone is signed in
// and carries the account's unread count (chat and notifications), which a
// guest has none of.
QList<NavItem> navItems(qint64 favorites, qint64 cartCount, bool signedIn, qint64 accountUnread = 0);
// The icon an entry shows: the filled heart for the selected favourites tab.
QString iconFor(const NavItem &item, int index, bool selected);
// Left edge of the 56-wide highlight pill centred on the selected cell.
double highlightX(double barWidth, int entries, int index);
} // namespace shell

class ShellRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Each entry as {icon, label, badge}.
    Q_INVOKABLE QVariantList navItems(qint64 favorites, qint64 cartCount, bool signedIn, qint64 accountUnread = 0) const;
    Q_INVOKABLE QString iconFor(const QString &icon, int index, bool selected) const;
    Q_INVOKABLE double highlightX(double barWidth, int entries, int index) const
    {
        return shell::highlightX(barWidth, entries, index);
    }
};

} // namespace shop
