#pragma once
// The signed-in shopper's saved addresses, recipients and notifications. They
// follow the session: a guest gets empty values without a request.
#include "core/state/loader.h"
#include "models/account.h"

#include <QCoroTask>
#include <QObject>

namespace shop {

class AuthRepository;
class SessionNotifier;

// Tells that the shopper's saved addresses or recipients changed on the
// server, for what keeps a copy of them besides their own loaders (the
// checkout's choices).
class SavedListsChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void changed();
};

struct AccountLoaders {
    Loader<QList<Address>> *addresses = nullptr;
    Loader<QList<Recipient>> *recipients = nullptr;
    Loader<NotificationsResult> *notifications = nullptr;
    SavedListsChanges *savedListsChanges = nullptr;
};

AccountLoaders makeAccountLoaders(AuthRepository &repository, SessionNotifier *session, QObject *parent);

// The shopper's deletions from the saved lists. Once the server agrees the
// list is loaded again (what is shown stays until the new list is in) and
// `savedListsChanges` tells the other holders of the lists; a refusal reaches
// the caller as an ApiException and reloads nothing.
QCoro::Task<> deleteAddress(AuthRepository &repository, const AccountLoaders &loaders, std::int64_t id);
QCoro::Task<> deleteRecipient(AuthRepository &repository, const AccountLoaders &loaders, std::int64_t id);

// Tells the server the shopper has seen the notifications, then reloads the
// profile so that the unread counters follow. Does nothing for a guest; a
// failure is swallowed (the counters simply stay).
QCoro::Task<> markNotificationsSeen(AuthRepository &repository, SessionNotifier *session);

} // namespace shop
