/*
 * Reads the checkout form's material and the promo code verdict from server answers.
 * CheckoutOptions::fromJson gathers everything in one pass, leaving each list element to its own
 * type's reader and the cart to ServerCart, so a change in how cart items are read shows up here
 * as well.
 */
#include "checkout.h"

namespace shop {

PickupPoint PickupPoint::fromJson(const Json &map)
{
    PickupPoint p;
    p.id = _int(field(map, "id"));
    p.name = _text(field(map, "name"));
    p.city = _text(field(map, "city"));
    p.address = _text(field(map, "address"));
    p.hours = _str(field(map, "hours"));
    p.postamat = _bool(field(map, "postamat"));
    p.favorite = _bool(field(map, "favorite"));
    return p;
}

PickupCity PickupCity::fromJson(const Json &map) { return {_text(field(map, "name"))}; }

CheckoutOptions CheckoutOptions::fromJson(const Json &map)
{
    CheckoutOptions o;
    o.deliveryMethods = _list(field(map, "delivery_methods"), &CheckoutMethod::fromJson);
    o.paymentMethods = _list(field(map, "payment_methods"), &CheckoutMethod::fromJson);
    o.addresses = _list(field(map, "addresses"), &Address::fromJson);
    o.recipients = _list(field(map, "recipients"), &Recipient::fromJson);
    o.pickupPoints = _list(field(map, "pickup_points"), &PickupPoint::fromJson);
    o.pickupCities = _list(field(map, "pickup_cities"), &PickupCity::fromJson);
    o.pickupDefaultCity = _str(field(map, "pickup_default_city"));
    // The two bonus figures sit together in a nested object, unlike the lists above, which are
    // read straight from the answer.
    const Json &bonus = field(map, "bonus");
    o.bonusBalance = _int(field(bonus, "balance"));
    o.bonusMax = _int(field(bonus, "max"));
    o.cart = ServerCart::fromJson(field(map, "cart")); // a missing cart is empty
    return o;
}

PromoResult PromoResult::fromJson(const Json &map)
{
    // Filled by position: ok, code, discount, error. Code and error have the same type, so
    // exchanging them would compile and show the refusal text as the code.
    return {_bool(field(map, "ok")), _str(field(map, "code")), _double(field(map, "discount")),
            _str(field(map, "error"))};
}

} // namespace shop
