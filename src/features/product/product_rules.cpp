/*
 * Stateless functions that choose a variant and word the product's data. currentVariant resolves a
 * stored id, or none, to the variant on show. pickVariant starts from that same resolution, so a
 * tap is judged against what the shopper sees, and it returns the id for the caller to store. The
 * others turn single values or lists into display text, leaving counted nouns to plural().
 */
#include "features/product/product_rules.h"

#include "core/money.h"
#include "core/plural.h"
#include "router/routes.h"
#include "ui/brand/theme.h"

#include <QHash>
#include <algorithm>

namespace shop::product {

namespace {

// Attribute id → value id of a variant; a later value of the same attribute
// replaces an earlier one.
QHash<std::int64_t, std::int64_t> combination(const Variant &variant)
{
    QHash<std::int64_t, std::int64_t> values;
    for (const AttributeValueRef &ref : variant.values)
        values.insert(ref.attributeId, ref.valueId);
    return values;
}

} // namespace

Variant currentVariant(const Product &product, std::optional<std::int64_t> selectedId)
{
    // Handled first because the branches below call first(), which needs a non-empty list.
    if (product.variants.isEmpty()) {
        Variant fromCard;
        fromCard.id = product.card.variantId.value_or(0);
        fromCard.price = product.card.price;
        fromCard.available = product.card.available;
        fromCard.purchasable = product.card.purchasable;
        return fromCard;
    }
    // Take variants 5 (not purchasable) and 6 (purchasable). No selection gives 6, a selected 5
    // gives 5 even though it cannot be bought, and a selected 9 is not found and gives 5.
    if (!selectedId) {
        const auto purchasable = std::find_if(product.variants.cbegin(), product.variants.cend(),
                                              [](const Variant &v) { return v.purchasable; });
        return purchasable != product.variants.cend() ? *purchasable : product.variants.first();
    }
    const auto selected = std::find_if(product.variants.cbegin(), product.variants.cend(),
                                       [id = *selectedId](const Variant &v) { return v.id == id; });
    return selected != product.variants.cend() ? *selected : product.variants.first();
}

std::optional<std::int64_t> pickVariant(const Product &product, std::optional<std::int64_t> selectedId,
                                        std::int64_t attributeId, std::int64_t valueId)
{
    QHash<std::int64_t, std::int64_t> wanted = combination(currentVariant(product, selectedId));
    // Replaces the shown variant's value for this attribute and keeps its others; an attribute the
    // variant lacked is added.
    wanted.insert(attributeId, valueId);

    // Say A {1:10, 2:20} is shown, followed in the list by B {1:11, 2:21} and C {1:11, 2:20}. A
    // tap on value 11 of attribute 1 wants {1:11, 2:20}: A is skipped, B becomes the fallback, and
    // C matches in full and is returned. Without C the result would be B.
    const Variant *fallback = nullptr;
    for (const Variant &variant : product.variants) {
        const QHash<std::int64_t, std::int64_t> own = combination(variant);
        const auto value = own.constFind(attributeId);
        if (value == own.cend() || value.value() != valueId)
            continue;
        if (!fallback)
            fallback = &variant;
        bool exact = true;
        // The test runs one way: each wanted pair must be in the variant, but the variant may have
        // further attributes. Stock and the purchasable flag play no part, so a sold-out variant
        // can be selected.
        for (auto it = wanted.cbegin(); it != wanted.cend() && exact; ++it) {
            const auto has = own.constFind(it.key());
            exact = has != own.cend() && has.value() == it.value();
        }
        if (exact)
            return variant.id;
    }
    if (fallback)
        return fallback->id;
    return std::nullopt;
}

Availability availability(const Variant &variant, const ProductCard &card)
{
    // Stock is tested first, so a positive count wins whatever the purchasable flag says. A count
    // of 10 is spelt out, while 11 gives "В наличии".
    if (variant.available > 0) {
        const QString text = variant.available < 11
            ? QStringLiteral("Осталось ") + plural(variant.available, QStringLiteral("штука"), QStringLiteral("штуки"),
                                                   QStringLiteral("штук"))
            : QStringLiteral("В наличии");
        return {text, QStringLiteral("check-circle"), TagTone::Success};
    }
    if (!variant.purchasable)
        return {QStringLiteral("Нет в наличии"), QStringLiteral("close"), TagTone::Danger};
    QString text = QStringLiteral("Под заказ");
    // The waiting time is the product's, whichever variant is shown.
    if (card.backorderDays >= 1)
        text += QStringLiteral(", ") + plural(card.backorderDays, QStringLiteral("день"), QStringLiteral("дня"),
                                              QStringLiteral("дней"));
    return {text, QStringLiteral("clock"), TagTone::Brand};
}

QString deliveryPrice(const CheckoutMethod &method)
{
    // Tested before the fee, so a carrier method never shows its fee, nor "бесплатно" when that
    // fee is 0.
    if (method.pricing == QLatin1String("carrier"))
        return QStringLiteral("по тарифу");
    if (method.fee != 0)
        return Money::number(method.fee) + QStringLiteral(" ₽");
    return QStringLiteral("бесплатно");
}

QString deliveryIcon(const CheckoutMethod &method)
{
    return method.code == QLatin1String("courier") ? QStringLiteral("truck") : QStringLiteral("pin");
}

QString freeDeliveryNote(const QList<CheckoutMethod> &methods)
{
    // List order decides, not the lowest threshold: with 5000 before 3000, the note names 5000.
    for (const CheckoutMethod &method : methods) {
        if (method.freeFrom)
            return QStringLiteral("Бесплатно от ") + Money::format(*method.freeFrom);
    }
    return {};
}

QString pickupDays(std::optional<std::int64_t> days)
{
    if (!days)
        return QStringLiteral("нет");
    if (*days == 0)
        return QStringLiteral("сегодня");
    return QStringLiteral("через ") + plural(*days, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней"));
}

QString unitLine(const std::optional<QString> &unit)
{
    // Only the blank test trims; the comparison with "шт" and the returned text use the unit as it
    // came.
    if (!unit || unit->trimmed().isEmpty() || *unit == QStringLiteral("шт"))
        return {};
    return QStringLiteral("за ") + *unit;
}

QList<SpecGroup> characteristics(const Product &product)
{
    QList<SpecGroup> lines = product.specs;
    for (const SpecGroup &line : product.variantSpecs) {
        // Compared by name with the product's own lines, so on a clash the product's values stay
        // and the variant's line is dropped. Variant lines are not compared with one another.
        const bool known = std::any_of(product.specs.cbegin(), product.specs.cend(),
                                       [&line](const SpecGroup &spec) { return spec.name == line.name; });
        if (!known)
            lines.append(line);
    }
    // The weight and the dimensions are appended without a name check.
    if (product.weightLabel)
        lines.append(SpecGroup{QStringLiteral("Вес"), {*product.weightLabel}});
    if (product.dimensionsLabel)
        lines.append(SpecGroup{QStringLiteral("Размеры"), {*product.dimensionsLabel}});
    return lines;
}

QString description(const Product &product) { return product.description ? product.description->trimmed() : QString(); }

QString questionsSubtitle(qsizetype count)
{
    // Zero has its own invitation here, whereas reviewsSubtitle passes it on to plural().
    if (count == 0)
        return QStringLiteral("Спросите первым — ответит магазин");
    return plural(count, QStringLiteral("вопрос"), QStringLiteral("вопроса"), QStringLiteral("вопросов"));
}

QString reviewsSubtitle(const ProductCard &card)
{
    return plural(card.reviewsCount, QStringLiteral("отзыв"), QStringLiteral("отзыва"), QStringLiteral("отзывов"));
}

QString authorName(const std::optional<QString> &name)
{
    // A name of white space alone counts as missing; any other is returned untrimmed.
    return name && !name->trimmed().isEmpty() ? *name : QStringLiteral("Покупатель");
}

QString askSignInRoute(const QString &slug) { return Routes::login(Routes::product(slug)); }

} // namespace shop::product
