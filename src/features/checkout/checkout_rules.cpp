/*
 * Turns the state of the checkout form into amounts, display texts and the JSON body of an order.
 * The functions work on their arguments alone, so CheckoutModel can call them from its getters
 * whenever it needs a fresh value. Amounts pass through the kopeck rounding before they are
 * compared with zero or formatted. The promo verdict feeds the summary text, the discount and the
 * payload, and counts as a discount only when it was accepted. The confirm check yields one reason
 * at a time, and an empty reason is what lets the model enable the button.
 */
#include "features/checkout/checkout_rules.h"

#include "core/money.h"

#include <algorithm>
#include <cmath>

namespace shop::checkout {

double kopecks(double amount)
{
    // Scaled by 100 the binary error of a sum is far below half a kopeck;
    // rounding the scaled value to a whole number removes it.
    return std::round(amount * 100.0) / 100.0;
}

double payable(double goods, double discount, std::int64_t bonusSpend, std::optional<double> delivery)
{
    // The floor applies to the goods alone, so a surplus of discount and points never pays for
    // delivery: goods 500, discount 300, points 400 and delivery 200 give 200.
    const double goodsPart = std::max(0.0, kopecks(goods - discount - double(bonusSpend)));
    // An unknown delivery adds 0 here; confirmBlockedReason holds the order back until the quote
    // is known. The sum is rounded again because adding two rounded doubles can bring back a
    // binary error.
    return kopecks(goodsPart + delivery.value_or(0.0));
}

QString deliveryPriceText(const CheckoutMethod &method)
{
    // Tested before the fee, so a fee set on a carrier method is not shown.
    if (method.pricing == QLatin1String("carrier"))
        return QStringLiteral("по тарифу");
    if (method.fee != 0)
        return Money::format(kopecks(method.fee));
    return QStringLiteral("бесплатно");
}

QString deliveryCostText(std::optional<double> cost)
{
    if (!cost)
        return QStringLiteral("уточняется");
    // Compared after rounding, so a cost of 0.004 reads as free instead of as a zero amount.
    if (kopecks(*cost) == 0)
        return QStringLiteral("бесплатно");
    return Money::format(kopecks(*cost));
}

QString promoVerdictText(const std::optional<PromoResult> &verdict)
{
    if (!verdict)
        return {};
    if (verdict->ok)
        return QStringLiteral("Скидка ") + Money::format(kopecks(verdict->discount)) + QStringLiteral(" по коду ")
            + verdict->code.value_or(QString());
    if (verdict->error && !verdict->error->isEmpty())
        return *verdict->error;
    return QStringLiteral("Промокод не подошёл");
}

double promoDiscount(const std::optional<PromoResult> &verdict)
{
    return verdict && verdict->ok ? verdict->discount : 0.0;
}

int bonusDivisions(std::int64_t bonusMax)
{
    if (bonusMax <= 0)
        return 0;
    return bonusMax <= 100 ? int(bonusMax) : 100;
}

double bonusStep(std::int64_t bonusMax)
{
    // A maximum of 40 gives 40 divisions of 1 point, and 250 gives 100 divisions of 2.5. With no
    // points the step is 1.0, which avoids a division by zero.
    const int divisions = bonusDivisions(bonusMax);
    return divisions > 0 ? double(bonusMax) / divisions : 1.0;
}

std::int64_t bonusFromSlider(double value, std::int64_t bonusMax)
{
    // NaN and infinity have no integer value, so they must be stopped before the cast. A positive
    // maximum also keeps the clamp's bounds in order.
    if (!std::isfinite(value) || bonusMax <= 0)
        return 0;
    // Steps can be fractional: with a maximum of 250, position 7.5 becomes 8 points.
    const auto points = std::int64_t(std::round(value));
    return std::clamp<std::int64_t>(points, 0, bonusMax);
}

QString itemLineText(const CartItem &item)
{
    QString text = item.name;
    if (item.variantLabel && !item.variantLabel->isEmpty())
        text += QStringLiteral(" · ") + *item.variantLabel;
    return text + QStringLiteral(" × ") + QString::number(item.quantity);
}

QString pickupPointSubtitle(const PickupPoint &point)
{
    QString text = point.city + QStringLiteral(", ") + point.address;
    if (point.hours && !point.hours->isEmpty())
        text += QLatin1Char('\n') + *point.hours;
    return text;
}

QStringList citySuggestions(const QList<PickupCity> &cities, const QString &typed, int limit)
{
    QStringList out;
    const QString prefix = typed.toLower();
    if (prefix.trimmed().isEmpty())
        return out;
    for (const PickupCity &city : cities) {
        if (out.size() >= limit)
            break;
        if (city.name.toLower().startsWith(prefix))
            out << city.name;
    }
    return out;
}

namespace {

// Keeps the key in the payload with a JSON null when no choice was made; a present but empty text
// stays an empty string.
Json textOrNull(const std::optional<QString> &text) { return text ? Json(utf8(*text)) : Json(nullptr); }

} // namespace

Json orderPayload(const CheckoutForm &form)
{
    Json out = Json::object();
    out["delivery_method"] = textOrNull(form.deliveryMethod);
    out["payment_method"] = textOrNull(form.paymentMethod);
    out["notes"] = utf8(form.notes.trimmed());
    if (form.promo && form.promo->ok)
        out["promo_code"] = textOrNull(form.promo->code);
    if (form.bonusSpend > 0)
        out["bonus_spend"] = form.bonusSpend;
    // An unset method compares unequal to both codes, so neither address nor pickup keys are sent.
    if (form.deliveryMethod == QStringLiteral("courier")) {
        out["address_mode"] = form.newAddress ? "new" : "saved";
        if (!form.newAddress) {
            out["address_id"] = orNull(form.addressId);
        } else {
            const AddressTexts &a = form.address;
            out["city"] = utf8(a.city.trimmed());
            out["street"] = utf8(a.street.trimmed());
            out["house"] = utf8(a.house.trimmed());
            out["apartment"] = utf8(a.apartment.trimmed());
            out["entrance"] = utf8(a.entrance.trimmed());
            out["floor"] = utf8(a.floor.trimmed());
            out["intercom_code"] = utf8(a.intercomCode.trimmed());
            out["comment"] = utf8(a.comment.trimmed());
        }
    }
    // Without a chosen point the key is still sent, as null.
    if (form.deliveryMethod == QStringLiteral("pickup"))
        out["pickup_point_id"] = form.pickupPoint ? Json(form.pickupPoint->id) : Json(nullptr);
    if (!form.newRecipient) {
        out["recipient_id"] = orNull(form.recipientId);
    } else {
        out["recipient_name"] = utf8(form.recipientName.trimmed());
        out["recipient_phone"] = utf8(form.recipientPhone.trimmed());
    }
    return out;
}

const QStringList &fieldErrorKeys()
{
    static const QStringList keys = {
        QStringLiteral("delivery_method"), QStringLiteral("city"),           QStringLiteral("street"),
        QStringLiteral("house"),           QStringLiteral("apartment"),      QStringLiteral("pickup_point_id"),
        QStringLiteral("recipient_name"),  QStringLiteral("recipient_phone"), QStringLiteral("payment_method"),
    };
    return keys;
}

QString firstErrorKey(const QVariantMap &errors)
{
    for (const QString &key : fieldErrorKeys()) {
        // A missing key yields an empty string, the same as a blank message. Errors under keys
        // outside the list are passed over, so the result can be empty while errors exist.
        if (!errors.value(key).toString().isEmpty())
            return key;
    }
    return {};
}

bool itemUnavailable(const CartItem &item)
{
    // A maximum of 0 or less sets no limit here; with a maximum of 3, a quantity of 4 is
    // unavailable.
    return !item.purchasable || (item.maxQuantity > 0 && item.quantity > item.maxQuantity);
}

QString confirmBlockedReason(const ConfirmState &state)
{
    // The order of the checks is the priority of the messages. This one comes first because a
    // repeat could create a second order, whatever else is wrong.
    if (state.placementUnknown)
        return QStringLiteral("Не знаем, оформлен ли заказ: загляните в «Мои заказы», прежде чем оформлять снова");
    if (state.offline)
        return QStringLiteral("Нет связи с магазином");
    // Precedes the cart checks, whose answers mean little while the options are out of date.
    if (!state.optionsCurrent)
        return QStringLiteral("Обновляем состав заказа…");
    if (state.cartEmpty)
        return QStringLiteral("В корзине ничего нет");
    if (state.hasUnavailable)
        return QStringLiteral("Уберите из корзины товары, которых нет в наличии");
    if (!state.hasDeliveryMethod)
        return QStringLiteral("Выберите способ доставки");
    switch (state.quote) {
    case Quote::Known:
        return {};
    case Quote::Failed:
        return QStringLiteral("Не удалось рассчитать доставку");
    case Quote::Unknown:
    case Quote::Asking:
        break;
    }
    return QStringLiteral("Считаем стоимость доставки…");
}

} // namespace shop::checkout
