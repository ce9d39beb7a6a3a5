#pragma once
// The signed-in shopper's saved addresses, recipients and notifications. They
// follow the session: a guest gets empty values without a request.
#include "core/state/loader.h"
#include "models/account.h"

namespace shop {

class AuthRepository;
class SessionNotifier;

struct AccountLoaders {
    Loader<QList<Address>> *addresses = nullptr;
    Loader<QList<Recipient>> *recipients = nullptr;
    Loader<NotificationsResult> *notifications = nullptr;
};

AccountLoaders makeAccountLoaders(AuthRepository &repository, SessionNotifier *session, QObject *parent);

} // namespace shop
