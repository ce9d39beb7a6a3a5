#pragma once
// The summary of one product as every tile, rail and grid shows it. It is the
// only catalogue record written back (the recently viewed list keeps cards).
#include "core/json.h"
#include "models/qml_value.h"

#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

struct ProductCard {
    Q_GADGET
    QML_VALUE_TYPE(productCard)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QVariant emoji READ emojiValue CONSTANT)
    Q_PROPERTY(QVariant photoUrl READ photoUrlValue CONSTANT)
    Q_PROPERTY(double price MEMBER price CONSTANT)
    Q_PROPERTY(QVariant oldPrice READ oldPriceValue CONSTANT)
    Q_PROPERTY(QVariant discount READ discountValue CONSTANT)
    Q_PROPERTY(double rating MEMBER rating CONSTANT)
    Q_PROPERTY(qint64 reviewsCount MEMBER reviewsCount CONSTANT)
    Q_PROPERTY(bool isHit MEMBER isHit CONSTANT)
    Q_PROPERTY(QVariant variantId READ variantIdValue CONSTANT)
    Q_PROPERTY(qint64 variantsCount MEMBER variantsCount CONSTANT)
    Q_PROPERTY(qint64 available MEMBER available CONSTANT)
    Q_PROPERTY(bool purchasable MEMBER purchasable CONSTANT)
    Q_PROPERTY(qint64 backorderDays MEMBER backorderDays CONSTANT)
    Q_PROPERTY(QVariant webUrl READ webUrlValue CONSTANT)
public:
    std::int64_t id = 0; // identity in favourites, recents and remembered cards
    QString slug;        // the product page is "/p/" + slug
    QString name;
    std::optional<QString> emoji; // drawn in place of a photo when there is none
    std::optional<QString> photoUrl;
    double price = 0;
    std::optional<double> oldPrice;
    std::optional<std::int64_t> discount; // whole percent
    double rating = 0;
    std::int64_t reviewsCount = 0;
    bool isHit = false;
    std::optional<std::int64_t> variantId; // what a tile's cart button adds
    std::int64_t variantsCount = 1;
    std::int64_t available = 0; // units in stock
    bool purchasable = false;   // in stock or made to order
    std::int64_t backorderDays = 0;
    std::optional<QString> webUrl;

    static ProductCard fromJson(const Json &map);
    // The stored form: 17 keys in a fixed order, absent values as null.
    Json toJson() const;

    QVariant emojiValue() const { return nullable(emoji); }
    QVariant photoUrlValue() const { return nullable(photoUrl); }
    QVariant oldPriceValue() const { return nullable(oldPrice); }
    QVariant discountValue() const { return nullable(discount); }
    QVariant variantIdValue() const { return nullable(variantId); }
    QVariant webUrlValue() const { return nullable(webUrl); }

    friend bool operator==(const ProductCard &, const ProductCard &) = default;
};

} // namespace shop
