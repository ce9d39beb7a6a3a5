#include "providers/order_writes.h"

#include "data/orders_repository.h"

#include <QPointer>

namespace shop {

OrderWrites::OrderWrites(OrdersRepository &repository, QObject *parent) : QObject(parent), m_repository(repository) {}

QCoro::Task<PlacedOrder> OrderWrites::place(Json payload)
{
    QPointer<OrderWrites> self(this);
    PlacedOrder placed = co_await m_repository.place(std::move(payload));
    if (self && m_afterPlaced)
        co_await m_afterPlaced(placed);
    co_return placed;
}

QCoro::Task<Order> OrderWrites::switchPayment(std::int64_t orderId, QString paymentMethod)
{
    QPointer<OrderWrites> self(this);
    Order order = co_await m_repository.switchPayment(orderId, std::move(paymentMethod));
    if (self && m_afterOrderChanged)
        m_afterOrderChanged(orderId);
    co_return order;
}

QCoro::Task<std::optional<QString>> OrderWrites::pay(std::int64_t orderId)
{
    co_return co_await m_repository.pay(orderId);
}

QCoro::Task<QString> OrderWrites::review(QString slug, ReviewForm form)
{
    QPointer<OrderWrites> self(this);
    QString confirmation = co_await m_repository.review(slug, std::move(form));
    if (self && m_afterReview)
        m_afterReview(slug);
    co_return confirmation;
}

} // namespace shop
