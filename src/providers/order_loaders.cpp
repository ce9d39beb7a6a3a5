#include "providers/order_loaders.h"

#include "data/orders_repository.h"
#include "providers/account_loaders.h"
#include "providers/cart_notifier.h"
#include "providers/session_notifier.h"

#include <QPointer>

namespace shop {

namespace {

QCoro::Task<QList<Order>> loadOrders(OrdersRepository *repository, QPointer<SessionNotifier> session)
{
    if (!session || !session->signedIn())
        co_return QList<Order>();
    const Paginated<Order> page = co_await repository->orders();
    co_return page.items;
}

QVariant ordersVariant(const QList<Order> &orders) { return variantList(orders); }

} // namespace

OrderLoaders makeOrderLoaders(OrdersRepository &repository, SessionNotifier *session, const CartNotifier *cart,
                              const SavedListsChanges *savedLists, QObject *parent)
{
    OrdersRepository *repo = &repository;
    const QPointer<SessionNotifier> watched(session);

    OrderLoaders loaders;
    loaders.orders = new Loader<QList<Order>>([repo, watched] { return loadOrders(repo, watched); }, parent, ordersVariant);
    loaders.order = new LoaderFamily<qint64, Order>([repo](const qint64 &id) { return repo->order(id); }, parent);
    loaders.checkoutOptions = new Loader<CheckoutOptions>([repo] { return repo->checkoutOptions(); }, parent);

    // All of them belong to one shopper: a new identity drops them. The
    // checkout options hold a copy of the shop's cart (lines, amounts,
    // availability): when that cart changes, an open checkout loads them
    // again at once, keeping its form on screen (it shows what will be
    // ordered, nothing older), and a closed one on its next visit. They are
    // also fetched again on the next visit once a saved address or recipient
    // has changed.
    loaders.orders->dependsOn(session, &SessionNotifier::servedChanged);
    loaders.order->dependsOn(session, &SessionNotifier::servedChanged);
    loaders.checkoutOptions->dependsOn(session, &SessionNotifier::servedChanged);
    if (cart)
        QObject::connect(cart, &CartNotifier::serverCartChanged, loaders.checkoutOptions, &LoaderBase::invalidate);
    if (savedLists)
        loaders.checkoutOptions->refetchOnNextVisitAfter(savedLists, &SavedListsChanges::changed);
    return loaders;
}

} // namespace shop
