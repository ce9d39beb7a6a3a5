/*
 * Builds the loaders for the order list, single orders and checkout options from fetch lambdas
 * over one repository. Only the list checks the session before asking; all three are tied to the
 * session's servedChanged signal, so one shopper's data is not kept for the next.
 */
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
    // A session already destroyed counts as a guest: both give an empty list without a request,
    // not an error.
    if (!session || !session->signedIn())
        co_return QList<Order>();
    const Paginated<Order> page = co_await repository->orders();
    co_return page.items;
}

QVariant ordersVariant(const QList<Order> &orders) { return variantList(orders); }

} // namespace

OrderLoaders makeOrderLoaders(OrdersRepository &repository, SessionNotifier *session, QObject *parent)
{
    // The lambdas below keep this plain pointer, so the repository must outlive the loaders.
    OrdersRepository *repo = &repository;
    const QPointer<SessionNotifier> watched(session);

    OrderLoaders loaders;
    loaders.orders = new Loader<QList<Order>>([repo, watched] { return loadOrders(repo, watched); }, parent, ordersVariant);
    loaders.order = new LoaderFamily<qint64, Order>([repo](const qint64 &id) { return repo->order(id); }, parent);
    loaders.checkoutOptions = new Loader<CheckoutOptions>([repo] { return repo->checkoutOptions(); }, parent);

    // All of them belong to one shopper: a new identity drops them.
    loaders.orders->dependsOn(session, &SessionNotifier::servedChanged);
    loaders.order->dependsOn(session, &SessionNotifier::servedChanged);
    loaders.checkoutOptions->dependsOn(session, &SessionNotifier::servedChanged);
    return loaders;
}

} // namespace shop
