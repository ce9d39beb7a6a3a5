#pragma once
// The order list (first page, signed-in shoppers only), one order by id, and
// the checkout options; each is kept for one shopper only.
#include "core/state/loader_family.h"
#include "models/checkout.h"
#include "models/order.h"

namespace shop {

class CartNotifier;
class OrdersRepository;
class SavedListsChanges;
class SessionNotifier;

struct OrderLoaders {
    Loader<QList<Order>> *orders = nullptr;
    LoaderFamily<qint64, Order> *order = nullptr;
    Loader<CheckoutOptions> *checkoutOptions = nullptr;
};

// What else makes them stale (the cart, the saved lists, the writes about
// orders) is declared by the composition root.
OrderLoaders makeOrderLoaders(OrdersRepository &repository, SessionNotifier *session, QObject *parent);

} // namespace shop
