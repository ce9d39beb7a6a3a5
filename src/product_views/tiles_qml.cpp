/*
 * Turns the loosely typed values QML passes in into answers from the typed product-view rules. A
 * card and a variant arrive as QVariant, cartInput reads their fields into one CartButtonInput,
 * and both cart questions are answered from that same kind of input by free functions. The price
 * and discount checks work on a QVariant directly and treat an absent or non-numeric value as
 * nothing to show.
 */
#include "tiles_qml.h"
#include "record_field.h"

namespace shop {

namespace {

std::optional<qint64> optionalInt(const QVariant &value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return value.isValid() && ok ? std::optional<qint64>(number) : std::nullopt;
}

CartButtonInput cartInput(const QVariant &card, const QVariant &variant, int quantity)
{
    CartButtonInput in;
    in.variantGiven = recordGiven(variant);
    if (in.variantGiven) {
        in.variantId = optionalInt(recordField(variant, "id"));
        in.variantPurchasable = recordField(variant, "purchasable").toBool();
    }
    in.cardVariantId = optionalInt(recordField(card, "variantId"));
    const QVariant count = recordField(card, "variantsCount");
    // A card that gives no count is taken to have a single variant.
    in.variantsCount = count.isValid() ? count.toLongLong() : 1;
    in.cardPurchasable = recordField(card, "purchasable").toBool();
    in.quantity = quantity;
    return in;
}

} // namespace

ProductGridLayout Tiles::productGrid(double windowWidth) const
{
    // Without `shop::` the name would find this member function and not the free one.
    return shop::productGrid(windowWidth);
}

CartButtonChoice Tiles::cartButton(const QVariant &card, const QVariant &variant, int quantity) const
{
    return chooseCartButton(cartInput(card, variant, quantity));
}

QVariant Tiles::cartVariantId(const QVariant &card, const QVariant &variant) const
{
    const auto id = shop::cartVariantId(cartInput(card, variant, 0));
    return id ? QVariant(*id) : QVariant();
}

bool Tiles::showsOldPrice(double price, const QVariant &oldPrice) const
{
    bool ok = false;
    const double old = oldPrice.toDouble(&ok);
    // Strictly above: a price of 100 with an old price of 100 shows nothing.
    return oldPrice.isValid() && !oldPrice.isNull() && ok && old > price;
}

QString Tiles::discountText(const QVariant &discount) const
{
    bool ok = false;
    const qint64 percent = discount.toLongLong(&ok);
    if (!discount.isValid() || discount.isNull() || !ok || percent < 1)
        return {};
    return QStringLiteral("\u2212%1%").arg(percent);
}

} // namespace shop
