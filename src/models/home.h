/*
 * Holds the parsed home page as plain values that QML can read. HomeData is the root and owns the
 * records below it by value. Data enters through the static fromJson functions and leaves through
 * the properties: plain fields directly by MEMBER, optionals through nullable() as QVariant, lists
 * through variantList() as QVariantList. The properties are CONSTANT and have no change signal, so
 * QML is not told if a field is edited after parsing.
 */
#pragma once
// The home page payload: banners, product rails, feature cards, the top
// categories and the store's name.
#include "core/json.h"
#include "models/catalog.h"
#include "models/product_card.h"
#include "models/qml_value.h"

#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

// One banner, used for both the hero and the mid list of HomeData. Its texts, link and images are
// optional, while theme and textTone fall back to their initializers when the payload has none.
struct Banner {
    Q_GADGET
    QML_VALUE_TYPE(banner)
    Q_PROPERTY(QVariant title READ titleValue CONSTANT)
    Q_PROPERTY(QVariant subtitle READ subtitleValue CONSTANT)
    Q_PROPERTY(QVariant badge READ badgeValue CONSTANT)
    Q_PROPERTY(QVariant emoji READ emojiValue CONSTANT)
    Q_PROPERTY(QVariant ctaLabel READ ctaLabelValue CONSTANT)
    Q_PROPERTY(QVariant ctaUrl READ ctaUrlValue CONSTANT)
    Q_PROPERTY(QString theme MEMBER theme CONSTANT)
    Q_PROPERTY(QString textTone MEMBER textTone CONSTANT)
    Q_PROPERTY(QVariant imageUrl READ imageUrlValue CONSTANT)
    Q_PROPERTY(QVariant mobileImageUrl READ mobileImageUrlValue CONSTANT)
public:
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QString> badge;
    std::optional<QString> emoji;
    std::optional<QString> ctaLabel;
    std::optional<QString> ctaUrl; // the address the banner opens
    QString theme = QStringLiteral("indigo"); // a banner gradient of the palette
    QString textTone = QStringLiteral("light"); // "dark" asks for dark text
    std::optional<QString> imageUrl;
    // Parsed independently of imageUrl, so either one can be present without the other.
    std::optional<QString> mobileImageUrl;

    static Banner fromJson(const Json &map);
    // QML cannot read a std::optional, so each optional field has a getter like this one; a new
    // optional needs both the getter and its Q_PROPERTY.
    QVariant titleValue() const { return nullable(title); }
    QVariant subtitleValue() const { return nullable(subtitle); }
    QVariant badgeValue() const { return nullable(badge); }
    QVariant emojiValue() const { return nullable(emoji); }
    QVariant ctaLabelValue() const { return nullable(ctaLabel); }
    QVariant ctaUrlValue() const { return nullable(ctaUrl); }
    QVariant imageUrlValue() const { return nullable(imageUrl); }
    QVariant mobileImageUrlValue() const { return nullable(mobileImageUrl); }
};

struct Rail {
    // Q_GADGET ends in a private section. The public: after the properties reopens access, without
    // which Rail would not be an aggregate and the braces in fromJson would not compile.
    Q_GADGET
    QML_VALUE_TYPE(rail)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariant subtitle READ subtitleValue CONSTANT)
    Q_PROPERTY(QVariantList products READ productsValue CONSTANT)
public:
    // Rail::fromJson fills these three fields by position, so a field added or moved here must be
    // matched there.
    QString title;
    std::optional<QString> subtitle;
    QList<ProductCard> products;

    static Rail fromJson(const Json &map);
    QVariant subtitleValue() const { return nullable(subtitle); }
    QVariantList productsValue() const { return variantList(products); }
};

// title and text are plain strings with no separate state for a missing key; only icon has a
// fallback text.
struct Feature {
    Q_GADGET
    QML_VALUE_TYPE(feature)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
public:
    QString title;
    QString text;
    QString icon = QStringLiteral("check"); // an icon name of the common views

    static Feature fromJson(const Json &map);
};

struct StoreInfo {
    Q_GADGET
    QML_VALUE_TYPE(storeInfo)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    // Russian for "Shop". It stays when the payload has no store object or the store has no name.
    QString name = QStringLiteral("Магазин");

    static StoreInfo fromJson(const Json &map);
};

struct HomeData {
    Q_GADGET
    QML_VALUE_TYPE(homeData)
    Q_PROPERTY(QVariantList hero READ heroValue CONSTANT)
    Q_PROPERTY(QVariantList mid READ midValue CONSTANT)
    Q_PROPERTY(QVariantList rails READ railsValue CONSTANT)
    Q_PROPERTY(QVariantList features READ featuresValue CONSTANT)
    Q_PROPERTY(QVariantList categories READ categoriesValue CONSTANT)
    Q_PROPERTY(shop::StoreInfo store MEMBER store CONSTANT)
public:
    QList<Banner> hero;
    QList<Banner> mid;
    QList<Rail> rails;
    QList<Feature> features;
    QList<Category> categories;
    // Held by value rather than as an optional, so store.name can be read without a null check.
    // The property spells the type shop::StoreInfo because moc records type names as written.
    StoreInfo store;

    static HomeData fromJson(const Json &map);
    QVariantList heroValue() const { return variantList(hero); }
    QVariantList midValue() const { return variantList(mid); }
    QVariantList railsValue() const { return variantList(rails); }
    QVariantList featuresValue() const { return variantList(features); }
    QVariantList categoriesValue() const { return variantList(categories); }
};

} // namespace shop
