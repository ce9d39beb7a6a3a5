#include "providers/order_writes.h"

#include "core/api_exception.h"
#include "data/orders_repository.h"
#include "models/paginated.h"

#include <QPointer>
#include <algorithm>

namespace shop {

OrderWrites::OrderWrites(OrdersRepository &repository, QObject *parent) : QObject(parent), m_repository(repository) {}

namespace {

std::int64_t newestOrderId(const Paginated<Order> &page)
{
    std::int64_t newest = 0;
    for (const Order &order : page.items)
        newest = std::max(newest, order.id);
    return newest;
}

} // namespace

QCoro::Task<PlacedOrder> OrderWrites::place(Json payload)
{
    QPointer<OrderWrites> self(this);
    // The newest order before this one, to tell afterwards whether an order
    // whose answer was lost was placed. (Without it nothing can be told, and
    // a lost answer stays an unknown outcome.)
    std::optional<std::int64_t> newestBefore;
    try {
        newestBefore = newestOrderId(co_await m_repository.orders());
    } catch (const std::exception &) {
    }
    if (!self)
        throw ApiException(QStringLiteral("Заказ не оформлен."));
    std::optional<PlacedOrder> placed;
    try {
        placed = co_await m_repository.place(std::move(payload));
    } catch (const ApiException &e) {
        if (!e.outcomeUnknown() || !self || !newestBefore)
            throw;
    }
    if (!placed) {
        // The answer was lost after the order went out: the orders tell
        // whether the shop placed it, before anything is said or retried.
        std::optional<Paginated<Order>> after;
        try {
            after = co_await m_repository.orders();
        } catch (const std::exception &) {
        }
        if (!self || !after)
            throw ApiException::unknownOutcome();
        const auto made = std::find_if(after->items.cbegin(), after->items.cend(),
                                       [&](const Order &order) { return order.id > *newestBefore; });
        if (made == after->items.cend())
            throw ApiException(QStringLiteral("Заказ не оформлен: связь прервалась. Можно попробовать ещё раз."));
        placed = PlacedOrder{*made, std::nullopt};
    }
    if (self && m_afterPlaced)
        co_await m_afterPlaced(*placed);
    co_return *placed;
}

QCoro::Task<Order> OrderWrites::switchPayment(std::int64_t orderId, QString paymentMethod)
{
    QPointer<OrderWrites> self(this);
    std::optional<Order> order;
    try {
        order = co_await m_repository.switchPayment(orderId, std::move(paymentMethod));
    } catch (const ApiException &e) {
        if (!e.outcomeUnknown())
            throw;
        // The shop may have switched it: the order is read afresh, and the
        // shopper checks it there rather than switching again blindly.
        if (self && m_afterOrderChanged)
            m_afterOrderChanged(orderId);
        throw ApiException::unknownOutcome(
            QStringLiteral("Связь прервалась — не знаем, сменился ли способ оплаты. Проверьте его в заказе, прежде чем менять снова."));
    }
    if (self && m_afterOrderChanged)
        m_afterOrderChanged(orderId);
    co_return *order;
}

QCoro::Task<std::optional<QString>> OrderWrites::pay(std::int64_t orderId)
{
    co_return co_await m_repository.pay(orderId);
}

QCoro::Task<QString> OrderWrites::review(QString slug, ReviewForm form)
{
    QPointer<OrderWrites> self(this);
    QString confirmation;
    try {
        confirmation = co_await m_repository.review(slug, std::move(form));
    } catch (const ApiException &e) {
        if (!e.outcomeUnknown())
            throw;
        // The shop may have taken it; a second copy would be a second review.
        throw ApiException::unknownOutcome(QStringLiteral(
            "Связь прервалась — не знаем, дошёл ли отзыв. Загляните в отзывы о товаре позже, прежде чем писать снова."));
    }
    if (self && m_afterReview)
        m_afterReview(slug);
    co_return confirmation;
}

} // namespace shop
