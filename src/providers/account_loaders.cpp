/*
 * Builds the loaders for addresses, recipients and notifications and runs the actions that change
 * that data on the server. Each loader asks the session first and calls the repository only when
 * someone is signed in; a `servedChanged` from the session reaches all three through dependsOn. A
 * deletion invalidates just the list it touched and then fires the shared savedListsChanges
 * signal.
 */
#include "providers/account_loaders.h"

#include "data/auth_repository.h"
#include "providers/session_notifier.h"

#include <QPointer>

namespace shop {

namespace {

// A session object that is already destroyed counts as a guest, so a late reload sends no request.
bool signedIn(const QPointer<SessionNotifier> &session) { return session && session->signedIn(); }

// The arguments are taken by value so that they live in the coroutine frame. The lambdas that call
// this are plain functions, and their captures need not outlast the call.
QCoro::Task<QList<Address>> loadAddresses(AuthRepository *repository, QPointer<SessionNotifier> session)
{
    if (!signedIn(session))
        co_return QList<Address>();
    co_return co_await repository->addresses();
}

QCoro::Task<QList<Recipient>> loadRecipients(AuthRepository *repository, QPointer<SessionNotifier> session)
{
    if (!signedIn(session))
        co_return QList<Recipient>();
    co_return co_await repository->recipients();
}

QCoro::Task<NotificationsResult> loadNotifications(AuthRepository *repository, QPointer<SessionNotifier> session)
{
    if (!signedIn(session))
        co_return NotificationsResult();
    co_return co_await repository->notifications();
}

template <class T>
QVariant listVariant(const QList<T> &list)
{
    return variantList(list);
}

// Runs one deletion and, when the server agreed, reloads `list` and tells
// the other holders of the saved lists.
QCoro::Task<> deleteThenReload(QCoro::Task<> deletion, QPointer<LoaderBase> list, QPointer<SavedListsChanges> changes)
{
    // An exception from the deletion leaves the coroutine here, so the steps below run only after
    // success. Both targets are guarded pointers because either may be destroyed during the wait.
    co_await std::move(deletion);
    if (list)
        list->invalidate();
    if (changes)
        emit changes->changed();
}

} // namespace

AccountLoaders makeAccountLoaders(AuthRepository &repository, SessionNotifier *session, QObject *parent)
{
    // The lambdas keep this pointer, so the repository has to outlive the loaders.
    AuthRepository *repo = &repository;
    const QPointer<SessionNotifier> watched(session);

    AccountLoaders loaders;
    loaders.addresses =
        new Loader<QList<Address>>([repo, watched] { return loadAddresses(repo, watched); }, parent, listVariant<Address>);
    loaders.recipients = new Loader<QList<Recipient>>([repo, watched] { return loadRecipients(repo, watched); },
                                                      parent, listVariant<Recipient>);
    loaders.notifications =
        new Loader<NotificationsResult>([repo, watched] { return loadNotifications(repo, watched); }, parent);
    loaders.savedListsChanges = new SavedListsChanges(parent);

    // The casts give the braced list one element type; the three loaders are different template
    // instances.
    for (LoaderBase *loader : {static_cast<LoaderBase *>(loaders.addresses), static_cast<LoaderBase *>(loaders.recipients),
                               static_cast<LoaderBase *>(loaders.notifications)})
        loader->dependsOn(session, &SessionNotifier::servedChanged);
    return loaders;
}

QCoro::Task<> deleteAddress(AuthRepository &repository, const AccountLoaders &loaders, std::int64_t id)
{
    // This is no coroutine itself: the guarded pointers are made before it returns, so `loaders`
    // is not needed once the deletion is under way.
    return deleteThenReload(repository.deleteAddress(id), QPointer<LoaderBase>(loaders.addresses),
                            QPointer<SavedListsChanges>(loaders.savedListsChanges));
}

QCoro::Task<> deleteRecipient(AuthRepository &repository, const AccountLoaders &loaders, std::int64_t id)
{
    return deleteThenReload(repository.deleteRecipient(id), QPointer<LoaderBase>(loaders.recipients),
                            QPointer<SavedListsChanges>(loaders.savedListsChanges));
}

QCoro::Task<> markNotificationsSeen(AuthRepository &repository, SessionNotifier *session)
{
    const QPointer<SessionNotifier> watched(session);
    if (!signedIn(watched))
        co_return;
    try {
        co_await repository.markNotificationsSeen();
    } catch (const std::exception &) {
        co_return; // nothing is shown and nothing is retried
    }
    // The session may have gone while the server was answering.
    if (watched)
        co_await watched->refresh();
}

} // namespace shop
