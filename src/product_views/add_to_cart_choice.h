#pragma once
// What the cart button of a product shows, decided from the product, the chosen
// variant (on the product page) and how many of that variant are in the cart.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace shop {

// The most a tile's stepper lets the shopper ask for; the cart may clamp lower.
inline constexpr int kCartStepperMax = 99;

struct CartButtonInput {
    // Present on the product page once the shopper has chosen a variant.
    bool variantGiven = false;
    std::optional<qint64> variantId;       // the chosen variant's id
    bool variantPurchasable = false;       // the chosen variant's flag
    std::optional<qint64> cardVariantId;   // the card's default variant
    qint64 variantsCount = 1;
    bool cardPurchasable = false;
    int quantity = 0;                      // of the resolved variant in the cart
};

// The four forms of the button; QML reads them as CartButton.Add and so on.
namespace CartButton {
Q_NAMESPACE
QML_ELEMENT
enum Kind {
    Choose,      // several variants: pick one on the product page
    Unavailable, // not purchasable, or nothing to add
    Add,         // "В корзину"
    Stepper,     // already in the cart: a quantity stepper
};
Q_ENUM_NS(Kind)
} // namespace CartButton

class CartButtonChoice {
    Q_GADGET
    QML_VALUE_TYPE(cartButtonChoice)
    Q_PROPERTY(shop::CartButton::Kind kind MEMBER kind)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool outlined MEMBER outlined)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QVariant variantId READ variantIdValue)
    Q_PROPERTY(int quantity MEMBER quantity)
public:
    CartButton::Kind kind = CartButton::Unavailable;
    QString label;          // empty for the stepper
    bool outlined = false;
    bool enabled = false;
    std::optional<qint64> variantId; // the variant that add and the stepper act on
    int quantity = 0;

    QVariant variantIdValue() const { return variantId ? QVariant(*variantId) : QVariant(); }
    bool operator==(const CartButtonChoice &) const = default;
};

// The variant the button acts on: the chosen one, else the card's default.
std::optional<qint64> cartVariantId(const CartButtonInput &in);

// In this order: several variants without a chosen one → Choose; not
// purchasable or no variant → Unavailable; none in the cart → Add; otherwise
// the stepper.
CartButtonChoice chooseCartButton(const CartButtonInput &in);

} // namespace shop
