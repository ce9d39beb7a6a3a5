/*
 * The shopper's details are not stored here: their getters read the session's current profile
 * through me(), and the one sessionChanged signal makes QML read them again. That signal is raised
 * both by the session's state and by the alerts' badge. The functions of profile_rules.h shape the
 * menus and the footer. Without a scope the model reports loading and no profile, and signing out
 * completes at once.
 */
#include "features/profile/profile_model.h"

#include "core/env.h"
#include "features/profile/profile_rules.h"
#include "providers/app_scope.h"
#include "router/routes.h"

namespace shop {

ProfileModel::ProfileModel(QObject *parent) : ProfileModel(AppScope::current(), parent) {}

ProfileModel::ProfileModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    connect(scope->session(), &NotifierBase::stateChanged, this, &ProfileModel::sessionChanged);
    connect(scope->alerts(), &ShopAlerts::profileBadgeChanged, this, &ProfileModel::sessionChanged);
}

// Null both without a scope and without a profile, so callers need to test only this pointer.
const Me *ProfileModel::me() const { return m_scope ? m_scope->session()->me() : nullptr; }

bool ProfileModel::loading() const { return !m_scope || m_scope->session()->phase() == SessionNotifier::Loading; }
bool ProfileModel::signedIn() const { return me() != nullptr; }
QString ProfileModel::title() const { return signedIn() ? QStringLiteral("Кабинет") : QStringLiteral("Войти"); }
QString ProfileModel::name() const { return me() ? me()->name : QString(); }
QString ProfileModel::email() const { return me() ? me()->email : QString(); }
// Nothing to warn about without a profile.
bool ProfileModel::emailVerified() const { return !me() || me()->emailVerified; }
QString ProfileModel::avatarLetter() const { return profile::avatarLetter(name()); }
QString ProfileModel::bonusBalance() const { return QString::number(me() ? me()->bonusBalance : 0); }
QVariantList ProfileModel::accountMenu() const
{
    if (!me())
        return {};
    // The chat's count as the alerts keep it: once the chat has been read in
    // the background the server's count no longer tells.
    Me shown = *me();
    // A profile implies a live scope, so m_scope needs no second check. Only the copy is changed:
    // with 3 in the profile and 0 in the alerts, the menu gets 0.
    shown.unreadChats = m_scope->alerts()->unreadChats();
    return profile::accountMenu(shown);
}
QVariantList ProfileModel::shopLinks() const { return profile::shopLinks(Env::siteUrl()); }
QVariantList ProfileModel::signOutMenu() const { return profile::signOutMenu(); }
QString ProfileModel::footer() const { return profile::footer(Env::host(), Env::version()); }
QString ProfileModel::returnRoute() const { return Routes::profile(); }

QCoro::QmlTask ProfileModel::signOut()
{
    // An already finished task lets QML wait for it as for a real sign-out.
    if (!m_scope)
        return qmlAction([]() -> QCoro::Task<> { co_return; }());
    return qmlAction(m_scope->session()->logout());
}

} // namespace shop
