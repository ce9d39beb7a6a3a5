#pragma once
// Everything about buying rather than browsing: orders, the checkout, the
// delivery quote, pickup points, promo codes, paying, and the two product
// write calls (a review, a question).
#include "core/api_client.h"
#include "data/responses.h"
#include "models/checkout.h"
#include "models/order.h"
#include "models/paginated.h"

#include <QCoroTask>

namespace shop {

struct ReviewForm {
    std::optional<QString> advantages; // sent as null when absent
    QString body;
    std::optional<QString> disadvantages;
    int rating = 5; // 1 to 5
};

class OrdersRepository {
public:
    explicit OrdersRepository(ApiClient &api) : m_api(api) {}

    // The first page only.
    QCoro::Task<Paginated<Order>> orders();
    QCoro::Task<Order> order(std::int64_t id);
    QCoro::Task<CheckoutOptions> checkoutOptions();
    QCoro::Task<double> deliveryCost(QString deliveryMethod, std::optional<std::int64_t> pickupPointId = std::nullopt);
    QCoro::Task<QList<PickupPoint>> searchPickupPoints(std::optional<QString> city, std::optional<QString> q);
    QCoro::Task<PromoResult> promo(QString code);
    // `payload` is the order the checkout built, sent as it is.
    QCoro::Task<PlacedOrder> place(Json payload);
    QCoro::Task<std::optional<QString>> pay(std::int64_t orderId);
    QCoro::Task<Order> switchPayment(std::int64_t orderId, QString paymentMethod);
    // The server's message, or a Russian confirmation of our own.
    QCoro::Task<QString> review(QString slug, ReviewForm form);
    QCoro::Task<QString> ask(QString slug, QString body);

private:
    ApiClient &m_api;
};

} // namespace shop
