#pragma once
// The shop's delivery and payment methods, and what delivery costs.
#include "http.h"

#include <QList>
#include <QString>
#include <optional>

namespace demo {

class Shop;

struct DeliveryMethod {
    QString code;
    QString title;
    QString description;
    double fee;
    std::optional<double> freeFrom;
    QString pricing; // "fixed", or "carrier" when the carrier names the price
};

struct PaymentMethod {
    QString code;
    QString title;
    QString description;
    QString icon;
    bool online;
};

const QList<DeliveryMethod> &deliveryMethods();
const DeliveryMethod *deliveryMethod(const QString &code);
const QList<PaymentMethod> &paymentMethods();
const PaymentMethod *paymentMethod(const QString &code);

Json methodJson(const DeliveryMethod &method);
Json methodJson(const PaymentMethod &method);

// The delivery price of an order of `goods` roubles; for pickup, the point
// decides (none: the cheapest kind of point).
double deliveryCost(Shop &shop, const DeliveryMethod &method, std::optional<qint64> pickupPointId, double goods);

} // namespace demo
