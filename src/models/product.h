#pragma once
// The full record behind a product page: its card plus description, photos,
// variants, characteristics, delivery and pickup, related products, reviews,
// questions and documents.
#include "core/json.h"
#include "models/catalog.h"
#include "models/product_card.h"
#include "models/qml_value.h"

#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

// One attribute value of a variant (a size, a colour).
struct AttributeValueRef {
    Q_GADGET
    QML_VALUE_TYPE(attributeValueRef)
    Q_PROPERTY(qint64 attributeId MEMBER attributeId CONSTANT)
    Q_PROPERTY(QString attribute MEMBER attribute CONSTANT)
    Q_PROPERTY(qint64 valueId MEMBER valueId CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    std::int64_t attributeId = 0;
    QString attribute; // the attribute's heading
    std::int64_t valueId = 0;
    QString value;

    static AttributeValueRef fromJson(const Json &map);
};

struct Variant {
    Q_GADGET
    QML_VALUE_TYPE(productVariant)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QVariant sku READ skuValue CONSTANT)
    Q_PROPERTY(QVariant label READ labelValue CONSTANT)
    Q_PROPERTY(double price MEMBER price CONSTANT)
    Q_PROPERTY(QVariant oldPrice READ oldPriceValue CONSTANT)
    Q_PROPERTY(qint64 available MEMBER available CONSTANT)
    Q_PROPERTY(bool purchasable MEMBER purchasable CONSTANT)
    Q_PROPERTY(QVariantList values READ valuesValue CONSTANT)
public:
    std::int64_t id = 0;
    std::optional<QString> sku;   // article number
    std::optional<QString> label; // the variant's own name, carried into the cart line
    double price = 0;
    std::optional<double> oldPrice;
    std::int64_t available = 0;
    bool purchasable = false;
    QList<AttributeValueRef> values; // what tells this variant apart

    static Variant fromJson(const Json &map);
    QVariant skuValue() const { return nullable(sku); }
    QVariant labelValue() const { return nullable(label); }
    QVariant oldPriceValue() const { return nullable(oldPrice); }
    QVariantList valuesValue() const { return variantList(values); }
};

struct Photo {
    Q_GADGET
    QML_VALUE_TYPE(photo)
    Q_PROPERTY(QString thumb MEMBER thumb CONSTANT)
    Q_PROPERTY(QString medium MEMBER medium CONSTANT)
    Q_PROPERTY(QString large MEMBER large CONSTANT)
public:
    QString thumb;  // for the thumbnail strip
    QString medium; // for the gallery
    QString large;  // for the gallery where it is drawn larger than the medium one

    static Photo fromJson(const Json &map);
};

struct BrandRef {
    Q_GADGET
    QML_VALUE_TYPE(brandRef)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    QString name;

    static BrandRef fromJson(const Json &map);
};

// One characteristic line: a name and its values.
struct SpecGroup {
    Q_GADGET
    QML_VALUE_TYPE(specGroup)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QStringList values MEMBER values CONSTANT)
public:
    QString name;
    QStringList values;

    static SpecGroup fromJson(const Json &map);
};

// A shop where the product can be collected: {"point": {"name", "address"}, "days"}.
struct StorePickup {
    Q_GADGET
    QML_VALUE_TYPE(storePickup)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString address MEMBER address CONSTANT)
    Q_PROPERTY(QVariant days READ daysValue CONSTANT)
public:
    QString name;
    QString address;
    std::optional<std::int64_t> days; // 0 today, N in N days, none: cannot be collected there

    static StorePickup fromJson(const Json &map);
    QVariant daysValue() const { return nullable(days); }
};

struct Review {
    Q_GADGET
    QML_VALUE_TYPE(review)
    Q_PROPERTY(qint64 rating MEMBER rating CONSTANT)
    Q_PROPERTY(QVariant authorName READ authorNameValue CONSTANT)
    Q_PROPERTY(QVariant body READ bodyValue CONSTANT)
    Q_PROPERTY(QVariant advantages READ advantagesValue CONSTANT)
    Q_PROPERTY(QVariant disadvantages READ disadvantagesValue CONSTANT)
    Q_PROPERTY(bool isVerified MEMBER isVerified CONSTANT)
    Q_PROPERTY(QVariant sellerReply READ sellerReplyValue CONSTANT)
public:
    std::int64_t rating = 0; // stars 0 to 5
    std::optional<QString> authorName;
    std::optional<QString> body;
    std::optional<QString> advantages;
    std::optional<QString> disadvantages;
    bool isVerified = false; // the author bought the product
    std::optional<QString> sellerReply;

    static Review fromJson(const Json &map);
    QVariant authorNameValue() const { return nullable(authorName); }
    QVariant bodyValue() const { return nullable(body); }
    QVariant advantagesValue() const { return nullable(advantages); }
    QVariant disadvantagesValue() const { return nullable(disadvantages); }
    QVariant sellerReplyValue() const { return nullable(sellerReply); }
};

struct Question {
    Q_GADGET
    QML_VALUE_TYPE(question)
    Q_PROPERTY(QVariant authorName READ authorNameValue CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QVariant answer READ answerValue CONSTANT)
public:
    std::optional<QString> authorName;
    QString body;
    std::optional<QString> answer; // none while the shop has not answered

    static Question fromJson(const Json &map);
    QVariant authorNameValue() const { return nullable(authorName); }
    QVariant answerValue() const { return nullable(answer); }
};

struct DocumentRef {
    Q_GADGET
    QML_VALUE_TYPE(documentRef)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
public:
    QString name;
    QString url;

    static DocumentRef fromJson(const Json &map);
};

// A delivery or payment method, on the product page and in the checkout.
struct CheckoutMethod {
    Q_GADGET
    QML_VALUE_TYPE(checkoutMethod)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionValue CONSTANT)
    Q_PROPERTY(QVariant icon READ iconValue CONSTANT)
    Q_PROPERTY(double fee MEMBER fee CONSTANT)
    Q_PROPERTY(QVariant freeFrom READ freeFromValue CONSTANT)
    Q_PROPERTY(QString pricing MEMBER pricing CONSTANT)
public:
    QString code; // sent back when placing the order
    QString title;
    std::optional<QString> description;
    std::optional<QString> icon; // an emoji beside a payment method
    double fee = 0;              // the price of a delivery method
    std::optional<double> freeFrom; // order amount from which delivery is free
    QString pricing = QStringLiteral("fixed"); // "carrier": the carrier's tariff, unknown in advance

    static CheckoutMethod fromJson(const Json &map);
    QVariant descriptionValue() const { return nullable(description); }
    QVariant iconValue() const { return nullable(icon); }
    QVariant freeFromValue() const { return nullable(freeFrom); }
};

// A choice group of the product page (size, colour, ...).
struct ProductAxis {
    Q_GADGET
    QML_VALUE_TYPE(productAxis)
    Q_PROPERTY(qint64 attributeId MEMBER attributeId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QVariantList values READ valuesValue CONSTANT)
public:
    std::int64_t attributeId = 0;
    QString name;
    QList<AttributeValueRef> values;

    QVariantList valuesValue() const { return variantList(values); }
};

struct Product {
    Q_GADGET
    QML_VALUE_TYPE(product)
    Q_PROPERTY(shop::ProductCard card MEMBER card CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionValue CONSTANT)
    Q_PROPERTY(QVariant brand READ brandValue CONSTANT)
    Q_PROPERTY(QVariantList categories READ categoriesValue CONSTANT)
    Q_PROPERTY(QVariantList photos READ photosValue CONSTANT)
    Q_PROPERTY(QVariantList variants READ variantsValue CONSTANT)
    Q_PROPERTY(QVariantList specs READ specsValue CONSTANT)
    Q_PROPERTY(QVariantList variantSpecs READ variantSpecsValue CONSTANT)
    Q_PROPERTY(QVariant unit READ unitValue CONSTANT)
    Q_PROPERTY(QVariant weightLabel READ weightLabelValue CONSTANT)
    Q_PROPERTY(QVariant dimensionsLabel READ dimensionsLabelValue CONSTANT)
    Q_PROPERTY(QVariantList deliveryMethods READ deliveryMethodsValue CONSTANT)
    Q_PROPERTY(QVariantList storePickup READ storePickupValue CONSTANT)
    Q_PROPERTY(QVariantList related READ relatedValue CONSTANT)
    Q_PROPERTY(QVariantList boughtWith READ boughtWithValue CONSTANT)
    Q_PROPERTY(QVariantList reviews READ reviewsValue CONSTANT)
    Q_PROPERTY(QVariantList questions READ questionsValue CONSTANT)
    Q_PROPERTY(QVariantList documents READ documentsValue CONSTANT)
    Q_PROPERTY(QVariantList axes READ axesValue CONSTANT)
public:
    // What the reader keeps of a product's lists at most: far beyond any real
    // product, so that an answer that is not stays within a page's memory.
    static constexpr qsizetype maxPhotos = 200;
    static constexpr qsizetype maxVariants = 500;
    static constexpr qsizetype maxReviews = 500;
    static constexpr qsizetype maxQuestions = 200;
    static constexpr qsizetype maxCards = 100; // related and bought-with, each

    ProductCard card; // read from the product object itself, which carries every card key
    std::optional<QString> description;
    std::optional<BrandRef> brand;
    QList<CategoryRef> categories;
    QList<Photo> photos;
    QList<Variant> variants;
    QList<SpecGroup> specs;
    QList<SpecGroup> variantSpecs;
    std::optional<QString> unit; // the sales unit, "шт" for pieces
    std::optional<QString> weightLabel;
    std::optional<QString> dimensionsLabel;
    QList<CheckoutMethod> deliveryMethods;
    QList<StorePickup> storePickup;
    QList<ProductCard> related;    // similar products
    QList<ProductCard> boughtWith; // often bought together
    QList<Review> reviews;
    QList<Question> questions;
    QList<DocumentRef> documents;

    static Product fromJson(const Json &map);

    // The choice groups: one per attribute in the order attributes first appear
    // across the variants, each with its values in order of first appearance.
    // Computed afresh on every call; variants are few.
    QList<ProductAxis> axes() const;

    QVariant descriptionValue() const { return nullable(description); }
    QVariant brandValue() const { return nullable(brand); }
    QVariantList categoriesValue() const { return variantList(categories); }
    QVariantList photosValue() const { return variantList(photos); }
    QVariantList variantsValue() const { return variantList(variants); }
    QVariantList specsValue() const { return variantList(specs); }
    QVariantList variantSpecsValue() const { return variantList(variantSpecs); }
    QVariant unitValue() const { return nullable(unit); }
    QVariant weightLabelValue() const { return nullable(weightLabel); }
    QVariant dimensionsLabelValue() const { return nullable(dimensionsLabel); }
    QVariantList deliveryMethodsValue() const { return variantList(deliveryMethods); }
    QVariantList storePickupValue() const { return variantList(storePickup); }
    QVariantList relatedValue() const { return variantList(related); }
    QVariantList boughtWithValue() const { return variantList(boughtWith); }
    QVariantList reviewsValue() const { return variantList(reviews); }
    QVariantList questionsValue() const { return variantList(questions); }
    QVariantList documentsValue() const { return variantList(documents); }
    QVariantList axesValue() const { return variantList(axes()); }
};

} // namespace shop
