#pragma once
// The compare table's rules: one column per product, one row per thing
// compared. First the basics (price, rating, availability of the variant the
// product page would show), then every characteristic of the products'
// details: the union of their names, in the order they first appear, a
// product without one showing "—". A row whose values are not all the same
// is marked; "Только различия" keeps only those.
#include "models/product.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace shop::compare {

struct Row {
    QString section; // "Основное" or "Характеристики"
    QString name;
    QStringList values; // one per product, in column order
    bool differs = false;
};

// The text of a missing value.
inline const QString kMissing = QStringLiteral("—");

QList<Row> rows(const QList<Product> &products);
// The rows that differ, or all of them.
QList<Row> shown(const QList<Row> &rows, bool onlyDifferences);

} // namespace shop::compare
