#pragma once
// The checkout's rules that need no server: the amounts and how they are
// written, the preselected saved entries, the texts of the delivery cards and
// of the promo verdict, the bonus slider's steps, the pickup list's texts and
// city suggestions, and the order that placing sends.
#include "core/json.h"
#include "models/cart.h"
#include "models/checkout.h"
#include "models/product.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace shop::checkout {

// An amount rounded to whole kopecks (halves away from zero), so that binary
// fractions such as 0.1 + 0.2 show and compare as 0.30.
double kopecks(double amount);

// What the shopper pays: the goods less the discount and the points, never
// below zero, plus the delivery when its price is known.
double payable(double goods, double discount, std::int64_t bonusSpend, std::optional<double> delivery);

// The first entry marked as default, else the first one, else none.
template <class Saved>
std::optional<std::int64_t> preselectedId(const QList<Saved> &saved)
{
    for (const Saved &entry : saved) {
        if (entry.isDefault)
            return entry.id;
    }
    if (saved.isEmpty())
        return std::nullopt;
    return saved.constFirst().id;
}

// The price at the end of a delivery card: the carrier's tariff, the fee, or free.
QString deliveryPriceText(const CheckoutMethod &method);
// The summary's delivery line: not known yet, free, or the quote.
QString deliveryCostText(std::optional<double> cost);

// The line under the promo field: empty without a verdict.
QString promoVerdictText(const std::optional<PromoResult> &verdict);
// The discount a verdict gives: its amount when the code was accepted.
double promoDiscount(const std::optional<PromoResult> &verdict);

// The bonus slider: one division per point up to 100 points, else 100
// divisions of max / 100 points each.
int bonusDivisions(std::int64_t bonusMax);
double bonusStep(std::int64_t bonusMax);
// The points a slider position stands for: rounded to a whole point (halves
// away from zero) and kept within 0 … max.
std::int64_t bonusFromSlider(double value, std::int64_t bonusMax);

// A summary line's text: the name, " · " and the variant when there is one,
// then " × " and the quantity.
QString itemLineText(const CartItem &item);
// A cart line the shop would not sell as it stands: out of stock, or more
// units than it has.
bool itemUnavailable(const CartItem &item);

// Where the delivery quote for the current choice stands.
enum class Quote { Unknown, Asking, Failed, Known };

// What the confirm button needs to know to say whether the order the page
// shows is the one that would be placed.
struct ConfirmState {
    bool optionsCurrent = false; // the options are loaded and not being reloaded
    bool cartEmpty = false;
    bool hasUnavailable = false; // a line that cannot be bought as it stands
    bool hasDeliveryMethod = false;
    Quote quote = Quote::Unknown;
    // An earlier placement lost its answer and the orders could not tell
    // whether it was made: placing again could make a second order.
    bool placementUnknown = false;
    // The shop does not answer: nothing can be placed until it does.
    bool offline = false;
};
// Why the order cannot be confirmed now, in the shopper's words; empty when
// it can. The amount shown is the amount charged only once the options and
// the delivery quote belong to the cart as it is.
QString confirmBlockedReason(const ConfirmState &state);

// The text under a pickup point's name: city and address, then its opening
// hours on a line of their own when it has them.
QString pickupPointSubtitle(const PickupPoint &point);
// Known pickup cities whose name starts with the typed text (case aside), in
// the list's order, at most `limit`; none for a blank text.
QStringList citySuggestions(const QList<PickupCity> &cities, const QString &typed, int limit = 8);

// The fields of a new courier address, as typed.
struct AddressTexts {
    QString city, street, house, apartment, entrance, floor, intercomCode, comment;
};

// Everything the shopper chose and typed on the checkout.
struct CheckoutForm {
    std::optional<QString> deliveryMethod;
    std::optional<QString> paymentMethod;
    QString notes;
    std::optional<PromoResult> promo;
    std::int64_t bonusSpend = 0;
    bool newAddress = false;
    std::optional<std::int64_t> addressId;
    AddressTexts address;
    std::optional<PickupPoint> pickupPoint;
    bool newRecipient = false;
    std::optional<std::int64_t> recipientId;
    QString recipientName;
    QString recipientPhone;
};

// The order as POST /checkout takes it, keys in the order the shop documents;
// texts are sent trimmed.
Json orderPayload(const CheckoutForm &form);

// The keys of refused fields that are shown under the form's fields, in the
// order the fields appear on the page.
const QStringList &fieldErrorKeys();
// The first of those keys that `errors` names, or an empty text.
QString firstErrorKey(const QVariantMap &errors);

} // namespace shop::checkout
