/*
 * Keeps the fixed tables of delivery and payment methods, finds an entry by its code, turns
 * entries into JSON and prices a delivery. The lookups walk the tables and return pointers into
 * them, so callers must test for nullptr and must not delete the result. Pricing takes an entry
 * found this way and reads the database only for the fee of a chosen pickup point.
 */
#include "methods.h"

#include "shop.h"

#include <cmath>

namespace demo {

const QList<DeliveryMethod> &deliveryMethods()
{
    static const QList<DeliveryMethod> methods = {
        {QStringLiteral("courier"), QStringLiteral("Курьером"), QStringLiteral("Завтра с 10 до 22, курьер позвонит за час"), 350, 5000.0,
         QStringLiteral("fixed")},
        {QStringLiteral("pickup"), QStringLiteral("В пункт выдачи"), QStringLiteral("Пункты выдачи и постаматы, 1–3 дня"), 99, 2000.0,
         QStringLiteral("fixed")},
        {QStringLiteral("transport"), QStringLiteral("Транспортной компанией"),
         QStringLiteral("В любой город; перевозчик позвонит и уточнит адрес"), 0, std::nullopt, QStringLiteral("carrier")},
    };
    return methods;
}

const DeliveryMethod *deliveryMethod(const QString &code)
{
    for (const DeliveryMethod &m : deliveryMethods()) {
        if (m.code == code)
            return &m;
    }
    return nullptr;
}

const QList<PaymentMethod> &paymentMethods()
{
    static const QList<PaymentMethod> methods = {
        {QStringLiteral("card"), QStringLiteral("Картой онлайн"), QStringLiteral("Любой банковской картой на защищённой странице оплаты"),
         QStringLiteral("💳"), true},
        {QStringLiteral("sbp"), QStringLiteral("Через СБП"), QStringLiteral("По QR-коду в приложении банка"), QStringLiteral("📱"), true},
        {QStringLiteral("cash"), QStringLiteral("При получении"), QStringLiteral("Наличными или картой курьеру и в пункте выдачи"),
         QStringLiteral("💵"), false},
    };
    return methods;
}

const PaymentMethod *paymentMethod(const QString &code)
{
    for (const PaymentMethod &m : paymentMethods()) {
        if (m.code == code)
            return &m;
    }
    return nullptr;
}

// Writes the same keys as the payment overload, so both kinds read alike; a method without a free
// threshold, such as "transport", gets null in free_from.
Json methodJson(const DeliveryMethod &m)
{
    return {{"code", utf8(m.code)},
            {"title", utf8(m.title)},
            {"description", utf8(m.description)},
            {"icon", nullptr},
            {"fee", m.fee},
            {"free_from", m.freeFrom ? Json(*m.freeFrom) : Json(nullptr)},
            {"pricing", utf8(m.pricing)}};
}

Json methodJson(const PaymentMethod &m)
{
    return {{"code", utf8(m.code)},
            {"title", utf8(m.title)},
            {"description", utf8(m.description)},
            {"icon", utf8(m.icon)},
            {"fee", 0},
            {"free_from", nullptr},
            {"pricing", "fixed"}};
}

double deliveryCost(Shop &shop, const DeliveryMethod &method, std::optional<qint64> pickupPointId, double goods)
{
    // The table's fee of 0 is not used for this method: goods of 1234 cost 390 + round(24.68) =
    // 415 to deliver.
    if (method.code == QLatin1String("transport")) {
        // The carrier's tariff: a base price and a share of the declared value.
        return 390 + std::round(goods * 0.02);
    }
    // Reaching the threshold exactly is enough, and it is tested before the point's own fee, so
    // pickup of goods worth 2000 is free at every point.
    if (method.freeFrom && goods >= *method.freeFrom)
        return 0;
    if (method.code == QLatin1String("pickup") && pickupPointId) {
        const auto point = shop.db.one(QStringLiteral("SELECT fee FROM pickup_points WHERE id = ?"), {*pickupPointId});
        if (point)
            return point->value("fee").toDouble();
    }
    // Pickup also ends here when no point was given or its id finds no row, which gives the
    // table's 99.
    return method.fee;
}

} // namespace demo
