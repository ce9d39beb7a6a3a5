#pragma once
// The order list (first page, signed-in shoppers only), one order by id, and
// the checkout options; each is kept for one shopper only.
#include "core/state/loader_family.h"
#include "models/checkout.h"
#include "models/order.h"

namespace shop {

class CartNotifier;
class OrdersRepository;
class SessionNotifier;

struct OrderLoaders {
    Loader<QList<Order>> *orders = nullptr;
    LoaderFamily<qint64, Order> *order = nullptr;
    Loader<CheckoutOptions> *checkoutOptions = nullptr;
};

OrderLoaders makeOrderLoaders(OrdersRepository &repository, SessionNotifier *session, const CartNotifier *cart,
                              QObject *parent);

} // namespace shop
