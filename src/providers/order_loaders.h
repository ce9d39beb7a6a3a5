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

// `cart` and `savedLists` (either may be null) are what the checkout
// options hold a copy of: the cart's amounts and the saved addresses and
// recipients.
OrderLoaders makeOrderLoaders(OrdersRepository &repository, SessionNotifier *session, const CartNotifier *cart,
                              const SavedListsChanges *savedLists, QObject *parent);

} // namespace shop
