#pragma once
// Orders: their statuses and payment, the JSON the client reads, and the
// payment page's view of an order.
#include "methods.h"
#include "shop.h"

namespace demo {

// Status codes of an order's fulfilment, in the order they follow each other.
namespace status {
inline const QString placed = QStringLiteral("new");
inline const QString assembling = QStringLiteral("assembling");
inline const QString shipping = QStringLiteral("shipping");
inline const QString ready = QStringLiteral("ready");
inline const QString delivered = QStringLiteral("delivered");
inline const QString cancelled = QStringLiteral("cancelled");
} // namespace status

// The label of a status code ("Собирается").
QString statusLabel(const QString &code);

// The order as the client reads it.
Json orderJson(Shop &shop, const Row &order);
// The shopper's own order, or a 404 for anybody else's.
Row ownOrder(Shop &shop, qint64 userId, qint64 orderId);

// Adds an entry to an order's history and tells the shopper in a notification.
void addOrderEvent(Shop &shop, qint64 orderId, const QString &label, const QString &comment);
void notifyAboutOrder(Shop &shop, qint64 userId, qint64 orderId, const QString &icon, const QString &title, const QString &body);

// A new payment session for an order, and its page address.
QString paymentUrl(Shop &shop, qint64 orderId);

struct PaymentInfo {
    qint64 orderId = 0;
    double total = 0;
    bool paid = false;
    bool payable = false;
    QString methodTitle;
};
std::optional<PaymentInfo> paymentInfo(Shop &shop, const QString &token);
// Marks the order of a payment session paid; false when it already was.
bool markOrderPaid(Shop &shop, const QString &token);

} // namespace demo
