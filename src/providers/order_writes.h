#pragma once
// The shopper's writes about orders: placing one, switching an order's
// payment method, reviewing a bought product. Screens call these instead of
// the repository, and what each write makes stale is not decided here: the
// composition root declares it once (AppScope::declareStaleness) through the
// hooks below, so a screen cannot forget a loader and a new write has one
// place to name what it changes.
#include "data/responses.h"
#include "models/order.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace shop {

class OrdersRepository;
struct ReviewForm;

class OrderWrites : public QObject {
    Q_OBJECT
public:
    // What follows a write the shop accepted; awaited before the write
    // completes, so the caller sees the state it made.
    using AfterPlaced = std::function<QCoro::Task<>(const PlacedOrder &)>;
    using AfterOrderChanged = std::function<void(std::int64_t orderId)>;
    using AfterReview = std::function<void(const QString &slug)>;

    explicit OrderWrites(OrdersRepository &repository, QObject *parent = nullptr);

    void setAfterPlaced(AfterPlaced hook) { m_afterPlaced = std::move(hook); }
    void setAfterOrderChanged(AfterOrderChanged hook) { m_afterOrderChanged = std::move(hook); }
    void setAfterReview(AfterReview hook) { m_afterReview = std::move(hook); }

    // Places the order `payload` describes; a refusal reaches the caller as
    // an ApiException and makes nothing stale. An answer lost after the
    // order went out is settled by reading the orders back: a new order is
    // the placed one (its payment page, if any, is then offered on the
    // order's page), none is a refusal that may be retried, and an
    // unreadable list leaves the outcome unknown (outcomeUnknown()).
    QCoro::Task<PlacedOrder> place(Json payload);
    QCoro::Task<Order> switchPayment(std::int64_t orderId, QString paymentMethod);
    // The payment page of an order, when the shop has one (nothing changes
    // until the shopper has paid on the site).
    QCoro::Task<std::optional<QString>> pay(std::int64_t orderId);
    // The shop's confirmation text.
    QCoro::Task<QString> review(QString slug, ReviewForm form);

private:
    OrdersRepository &m_repository;
    AfterPlaced m_afterPlaced;
    AfterOrderChanged m_afterOrderChanged;
    AfterReview m_afterReview;
};

} // namespace shop
