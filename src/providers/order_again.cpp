/*
 * Reads the order's product pages one after another, plans the changes against the cart, hands
 * them to the cart in one call and turns the answers into a toast. The busy flag covers the whole
 * stretch, and a run started meanwhile gets an empty result.
 */
#include "providers/order_again.h"

#include "data/catalog_repository.h"
#include "providers/cart_notifier.h"
#include "providers/order_again_rules.h"

#include <QPointer>

namespace shop {

OrderAgain::OrderAgain(CatalogRepository &catalog, CartNotifier *cart, QObject *parent)
    : QObject(parent), m_catalog(catalog), m_cart(cart)
{
}

void OrderAgain::setBusy(bool busy)
{
    if (std::exchange(m_busy, busy) != busy)
        emit busyChanged();
}

QCoro::Task<OrderAgainResult> OrderAgain::run(std::optional<Order> order)
{
    if (m_busy || !order)
        co_return OrderAgainResult{};
    // The object may be destroyed during any co_await below, so self is checked before members are
    // touched again.
    QPointer<OrderAgain> self(this);
    setBusy(true);
    again::ProductsRead products;
    for (const QString &slug : again::slugsToRead(order->items)) {
        try {
            products.insert(slug, co_await m_catalog.product(slug));
        } catch (const ApiException &e) {
            // The shop no longer has it; any other failure leaves it unread.
            if (e.statusCode() == 404)
                products.insert(slug, std::nullopt);
        }
        if (!self)
            co_return OrderAgainResult{};
    }
    // The cart's state is taken after the reads, so changes made to it meanwhile are counted.
    const again::Plan plan = again::plan(order->items, products, m_cart->state());
    QList<CartNotifier::LineChange> changes;
    for (const again::CartChange &change : plan.changes)
        changes.append({change.variantId, change.quantity, change.line});
    const auto answers = co_await m_cart->addLines(std::move(changes));
    if (!self)
        co_return OrderAgainResult{};
    setBusy(false);
    // Answers are matched to the plan's changes by position, so both lists must keep the same
    // order.
    const again::Outcome outcome = again::outcome(plan, answers);
    co_return OrderAgainResult{outcome.addedUnits > 0, again::toastText(outcome)};
}

} // namespace shop
