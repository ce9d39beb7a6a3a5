/*
 * Builds the compare table as plain data and filters it. rows() gathers the basics and then the
 * characteristics, with the value at index i of each row belonging to product i; row() sets the
 * `differs` flag as it makes a row, and shown() later relies on that flag without comparing values
 * again.
 */
#include "features/compare/compare_rules.h"

#include "core/money.h"
#include "features/product/product_rules.h"
#include "ui/brand/formatting.h"

#include <QHash>
#include <algorithm>

namespace shop::compare {

namespace {

const QString kBasics = QStringLiteral("Основное");
const QString kSpecs = QStringLiteral("Характеристики");

QString ratingLine(const ProductCard &card)
{
    if (card.reviewsCount <= 0)
        return QStringLiteral("Нет отзывов");
    return ratingText(card.rating) + QStringLiteral(" · ") + product::reviewsSubtitle(card);
}

Row row(const QString &section, const QString &name, QStringList values)
{
    // One unequal pair of neighbours is enough to prove the values are not all the same: [5, 5, 7]
    // is caught at 5 and 7. A single product has no neighbours, so its rows never differ. This
    // must come before `values` is moved from.
    const bool differs = std::adjacent_find(values.cbegin(), values.cend(), std::not_equal_to<>()) != values.cend();
    return {section, name, std::move(values), differs};
}

} // namespace

QList<Row> rows(const QList<Product> &products)
{
    QList<Row> out;
    if (products.isEmpty())
        return out;
    QStringList prices, ratings, stock;
    for (const Product &product : products) {
        // Price and availability are both taken from this one variant, so the two rows cannot
        // describe different ones.
        const Variant variant = product::currentVariant(product, std::nullopt);
        prices << Money::format(variant.price);
        ratings << ratingLine(product.card);
        stock << product::availability(variant, product.card).text;
    }
    out << row(kBasics, QStringLiteral("Цена"), prices) << row(kBasics, QStringLiteral("Рейтинг"), ratings)
        << row(kBasics, QStringLiteral("Наличие"), stock);

    // The names in the order they first appear, and each product's values.
    QStringList names;
    QList<QHash<QString, QString>> valuesOf;
    for (const Product &product : products) {
        QHash<QString, QString> values;
        for (const SpecGroup &line : product::characteristics(product)) {
            if (!names.contains(line.name))
                names << line.name;
            // A name given twice keeps its first values, as the page lists it.
            if (!values.contains(line.name))
                values.insert(line.name, line.values.join(QStringLiteral(", ")));
        }
        valuesOf << values;
    }
    // A missing value is compared like any other text. If the first product has A and B and the
    // second B and C, the rows are A, B, C; A holds [a, —] and C holds [—, c], so both count as
    // differing.
    for (const QString &name : std::as_const(names)) {
        QStringList values;
        for (const QHash<QString, QString> &of : std::as_const(valuesOf))
            values << of.value(name, kMissing);
        out << row(kSpecs, name, values);
    }
    return out;
}

QList<Row> shown(const QList<Row> &rows, bool onlyDifferences)
{
    if (!onlyDifferences)
        return rows;
    QList<Row> out;
    std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(out), [](const Row &r) { return r.differs; });
    return out;
}

} // namespace shop::compare
