/*
 * Resolves which variant the cart button acts on, then picks the button's form from that variant,
 * its purchasable flag and its quantity in the cart.
 */
#include "add_to_cart_choice.h"

namespace shop {

std::optional<qint64> cartVariantId(const CartButtonInput &in)
{
    // A given variant without an id does not fall back to the card's default, so the button ends
    // up Unavailable.
    return in.variantGiven ? in.variantId : in.cardVariantId;
}

CartButtonChoice chooseCartButton(const CartButtonInput &in)
{
    CartButtonChoice choice;
    choice.variantId = cartVariantId(in);
    // Without a variant there is no cart line to count.
    choice.quantity = choice.variantId ? in.quantity : 0;
    const bool purchasable = in.variantGiven ? in.variantPurchasable : in.cardPurchasable;

    // Tested before stock: a card with 3 variants shows Choose even when cardPurchasable is false.
    if (!in.variantGiven && in.variantsCount > 1) {
        choice.kind = CartButton::Choose;
        choice.label = QStringLiteral("Выбрать");
        choice.outlined = true;
        choice.enabled = true;
    } else if (!purchasable || !choice.variantId) {
        choice.kind = CartButton::Unavailable;
        choice.label = QStringLiteral("Нет в наличии");
    } else if (choice.quantity < 1) {
        choice.kind = CartButton::Add;
        choice.label = QStringLiteral("В корзину");
        choice.enabled = true;
    } else {
        choice.kind = CartButton::Stepper;
        choice.enabled = true;
    }
    return choice;
}

} // namespace shop
