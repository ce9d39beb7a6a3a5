/*
 * Presents the notifications loader to QML and sends the "seen" call at most once for each model.
 * The constructor and every session change lead to markSeenOnce, where m_seenSent lets a single
 * call through; the destructor reads the same flag to decide whether the list must be fetched
 * again. Loading, error, empty and content are decided in that order, each excluding the ones
 * before it, so exactly one of the four holds at a time.
 */
#include "features/account/notifications_model.h"

#include "features/account/account_rules.h"
#include "providers/app_scope.h"
#include "providers/detached.h"

namespace shop {

NotificationsModel::NotificationsModel(QObject *parent) : NotificationsModel(AppScope::current(), parent) {}

NotificationsModel::NotificationsModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    auto *list = scope->accountLoaders().notifications;
    connect(list, &LoaderBase::stateChanged, this, &NotificationsModel::stateChanged);
    // Sign-in may complete after the screen opens, so each session change tries again. Passing
    // this as the context ends the connection with the model.
    connect(scope->session(), &NotifierBase::stateChanged, this, [this] {
        emit sessionChanged();
        markSeenOnce();
    });
    list->ensureStarted();
    markSeenOnce();
}

NotificationsModel::~NotificationsModel()
{
    // The list on screen kept the marks it arrived with; once "seen" went
    // out they are out of date, and the next visit fetches the list again.
    if (!m_scope || !m_seenSent)
        return;
    auto *list = m_scope->accountLoaders().notifications;
    // Disconnected first, so that a state change raised by invalidate is not passed on from a
    // model that is being destroyed.
    disconnect(list, nullptr, this, nullptr);
    list->invalidate();
}

void NotificationsModel::markSeenOnce()
{
    if (m_seenSent || !m_scope || !m_scope->session()->signedIn())
        return;
    // Set before the call starts, because its result updates the session, and that change leads
    // back into this method. The flag records that the call was sent, not that it succeeded.
    m_seenSent = true;
    // Not cancelled by leaving the screen: its result only updates the session.
    runDetached(markNotificationsSeen(m_scope->authRepository(), m_scope->session()));
    emit seenSentChanged();
}

bool NotificationsModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }

bool NotificationsModel::showsLoading() const
{
    return !m_scope || m_scope->accountLoaders().notifications->showsLoading();
}

bool NotificationsModel::showsError() const
{
    return m_scope && !showsLoading() && m_scope->accountLoaders().notifications->showsError();
}

bool NotificationsModel::showsEmpty() const
{
    if (!m_scope || showsLoading() || showsError())
        return false;
    const auto &value = m_scope->accountLoaders().notifications->state().valueOrPrevious();
    // Loading and error are ruled out above, so a missing value counts as empty here, just like a
    // list with no items.
    return !value || value->items.isEmpty();
}

bool NotificationsModel::hasContent() const { return m_scope && !showsLoading() && !showsError() && !showsEmpty(); }

QString NotificationsModel::errorText() const
{
    return m_scope ? m_scope->accountLoaders().notifications->errorText() : QString();
}

bool NotificationsModel::busy() const { return m_scope && m_scope->accountLoaders().notifications->isLoading(); }

QVariantList NotificationsModel::items() const
{
    QVariantList rows;
    if (!m_scope)
        return rows;
    if (const auto &value = m_scope->accountLoaders().notifications->state().valueOrPrevious()) {
        for (const NotificationItem &item : value->items)
            rows.append(account::notificationRow(item));
    }
    return rows;
}

void NotificationsModel::refresh()
{
    if (m_scope)
        m_scope->accountLoaders().notifications->invalidate();
}

} // namespace shop
