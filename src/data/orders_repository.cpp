/*
 * Takes a purchase from checkout options and quotes through placing an order to paying for it, and
 * also sends reviews and questions. The calls share no state beyond the client, so the order id or
 * slug that links one step to the next is the caller's to keep. Answers come in two shapes: orders
 * are read through the "data" envelope, while options, promo results and payment links are read
 * from the top level, after a check that the body is an object.
 */
#include "orders_repository.h"

#include "data/responses.h"

namespace shop {

namespace {

QString orderPath(std::int64_t id) { return QStringLiteral("/orders/") + ApiClient::segment(qint64(id)); }
QString productPath(const QString &slug) { return QStringLiteral("/catalog/products/") + ApiClient::segment(slug); }

} // namespace

QCoro::Task<Paginated<Order>> OrdersRepository::orders()
{
    Json query = Json::object();
    query["page"] = 1;
    const Json body = co_await m_api.get(QStringLiteral("/orders"), std::move(query));
    requireObject(body, "orders");
    // Gets the whole body, not just its "data", together with the reader for a single order.
    co_return Paginated<Order>::fromJson(body, &Order::fromJson);
}

QCoro::Task<Order> OrdersRepository::order(std::int64_t id)
{
    const Json body = co_await m_api.get(orderPath(id));
    co_return Order::fromJson(_data(body));
}

QCoro::Task<CheckoutOptions> OrdersRepository::checkoutOptions()
{
    const Json body = co_await m_api.get(QStringLiteral("/checkout"));
    requireObject(body, "checkout");
    co_return CheckoutOptions::fromJson(body);
}

QCoro::Task<double> OrdersRepository::deliveryCost(QString deliveryMethod, std::optional<std::int64_t> pickupPointId)
{
    Json request = Json::object();
    request["delivery_method"] = utf8(deliveryMethod);
    // The key is sent even without a pickup point, with null as its value.
    request["pickup_point_id"] = orNull(pickupPointId);
    const Json body = co_await m_api.post(QStringLiteral("/checkout/delivery-cost"), std::move(request));
    requireObject(body, "delivery cost");
    // The server sends a number; a numeric text is read too, anything else is 0.
    co_return _double(field(body, "cost"));
}

QCoro::Task<QList<PickupPoint>> OrdersRepository::searchPickupPoints(std::optional<QString> city,
                                                                     std::optional<QString> q)
{
    // An absent filter leaves its key out, but a present empty text is still sent, so a caller
    // that wants no filter passes nullopt.
    Json query = Json::object();
    if (q)
        query["q"] = utf8(*q);
    if (city)
        query["city"] = utf8(*city);
    const Json body = co_await m_api.get(QStringLiteral("/pickup-points/search"), std::move(query));
    co_return _pickupPoints(body);
}

QCoro::Task<PromoResult> OrdersRepository::promo(QString code)
{
    Json request = Json::object();
    request["code"] = utf8(code);
    const Json body = co_await m_api.post(QStringLiteral("/checkout/promo"), std::move(request));
    requireObject(body, "promo");
    co_return PromoResult::fromJson(body);
}

// The payload is moved into the request, so a caller that may have to send the order again keeps
// its own copy.
QCoro::Task<PlacedOrder> OrdersRepository::place(Json payload)
{
    const Json body = co_await m_api.post(QStringLiteral("/checkout"), std::move(payload));
    co_return _placedOrder(body);
}

// No value means that the answer had no text under "payment_url"; the request itself still
// succeeded, so callers must handle that case apart from an exception.
QCoro::Task<std::optional<QString>> OrdersRepository::pay(std::int64_t orderId)
{
    const Json body = co_await m_api.post(orderPath(orderId) + QStringLiteral("/pay"));
    // _topLevelText makes no shape check of its own, so a body that is not an object is refused
    // here.
    requireObject(body, "payment");
    co_return _topLevelText(body, "payment_url");
}

// Posts to "/payment", whereas pay() posts to "/pay"; the result is the order as the server now
// describes it.
QCoro::Task<Order> OrdersRepository::switchPayment(std::int64_t orderId, QString paymentMethod)
{
    Json request = Json::object();
    request["payment_method"] = utf8(paymentMethod);
    const Json body = co_await m_api.post(orderPath(orderId) + QStringLiteral("/payment"), std::move(request));
    co_return Order::fromJson(_data(body));
}

QCoro::Task<QString> OrdersRepository::review(QString slug, ReviewForm form)
{
    Json request = Json::object();
    // Passed on without a range check, so the 1 to 5 limit is the caller's to keep.
    request["rating"] = form.rating;
    request["body"] = utf8(form.body);
    request["advantages"] = orNull(form.advantages);
    request["disadvantages"] = orNull(form.disadvantages);
    // Only ever sent after the shopper agreed.
    request["consent"] = true;
    const Json body = co_await m_api.post(productPath(slug) + QStringLiteral("/reviews"), std::move(request));
    requireObject(body, "review");
    // The fallback stands in for a missing or non-text message; an empty text from the server is
    // returned as it is.
    co_return _topLevelText(body, "message").value_or(QStringLiteral("Отзыв отправлен."));
}

QCoro::Task<QString> OrdersRepository::ask(QString slug, QString body)
{
    Json request = Json::object();
    request["body"] = utf8(body);
    // Set on each call, so the shopper's agreement has to be obtained before ask() runs.
    request["consent"] = true;
    const Json answer = co_await m_api.post(productPath(slug) + QStringLiteral("/questions"), std::move(request));
    requireObject(answer, "question");
    co_return _topLevelText(answer, "message").value_or(QStringLiteral("Вопрос отправлен."));
}

} // namespace shop
