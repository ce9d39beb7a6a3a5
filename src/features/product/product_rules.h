#pragma once
// The product page's rules, kept out of QML so that tests reach them: which
// variant is shown and which one a tap on an attribute value selects, and the
// texts the page builds from the product (availability, delivery prices,
// pickup days, the unit, the characteristics, the headings' subtitles).
#include "models/product.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace shop::product {

// The variant the page shows. Without variants: one made from the card (its
// default variant id or 0, its price, stock and flag; no article, label, old
// price or values). Else the selected one; with none selected the first
// purchasable variant, else the first; a selected id the list no longer holds
// (after a reload) gives the first variant.
Variant currentVariant(const Product &product, std::optional<std::int64_t> selectedId);

// The variant a tap on `valueId` of `attributeId` selects, given what is
// selected now: the first variant that has the new value together with every
// other value of the shown variant, else the first variant that has the new
// value, else none.
std::optional<std::int64_t> pickVariant(const Product &product, std::optional<std::int64_t> selectedId,
                                        std::int64_t attributeId, std::int64_t valueId);

// The availability tag of a variant. `tone` is a TagTone value.
struct Availability {
    QString text;
    QString icon;
    int tone = 0;
};
// In stock (a count below 11 is spelt out), not sold, or made to order with
// the card's waiting time.
Availability availability(const Variant &variant, const ProductCard &card);

// A delivery method's price: the carrier's tariff, the fee, or free.
QString deliveryPrice(const CheckoutMethod &method);
// "truck" for the courier, "pin" for the others.
QString deliveryIcon(const CheckoutMethod &method);
// "Бесплатно от …" of the first method that has a threshold, else empty.
QString freeDeliveryNote(const QList<CheckoutMethod> &methods);

// When a shop can hand the product over: "нет", "сегодня" or "через N дней".
QString pickupDays(std::optional<std::int64_t> days);

// "за " + unit, or empty for pieces and for no unit.
QString unitLine(const std::optional<QString> &unit);

// The characteristics: the product's lines, then the variant lines whose name
// is new, then the weight ("Вес") and the dimensions ("Размеры").
QList<SpecGroup> characteristics(const Product &product);

// The description trimmed of surrounding white space; empty when blank.
QString description(const Product &product);

// The subtitle of the questions' heading.
QString questionsSubtitle(qsizetype count);
// The subtitle of the reviews' heading, from the card's review count.
QString reviewsSubtitle(const ProductCard &card);
// The name shown for an author who left none.
QString authorName(const std::optional<QString> &name);

// Where a guest who wants to ask goes: sign-in, then back to this product.
QString askSignInRoute(const QString &slug);

} // namespace shop::product
