#pragma once
// The category tree and the answers of a category listing and of a search:
// one page of product cards with the filter material beside it.
#include "core/json.h"
#include "models/paginated.h"
#include "models/product_card.h"
#include "models/qml_value.h"

#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

struct Category {
    Q_GADGET
    QML_VALUE_TYPE(category)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QVariant emoji READ emojiValue CONSTANT)
    Q_PROPERTY(QVariant imageUrl READ imageUrlValue CONSTANT)
    Q_PROPERTY(QVariantList children READ childrenValue CONSTANT)
public:
    std::int64_t id = 0;
    QString slug;
    QString name;
    std::optional<QString> emoji;
    std::optional<QString> imageUrl;
    QList<Category> children; // as deep as the server sends it

    static Category fromJson(const Json &map);
    QVariant emojiValue() const { return nullable(emoji); }
    QVariant imageUrlValue() const { return nullable(imageUrl); }
    QVariantList childrenValue() const { return variantList(children); }
};

// A light reference to a category: breadcrumbs, a product's categories, the
// category chips of search.
struct CategoryRef {
    Q_GADGET
    QML_VALUE_TYPE(categoryRef)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    QString slug;
    QString name;

    static CategoryRef fromJson(const Json &map);
};

struct BrandFacet {
    Q_GADGET
    QML_VALUE_TYPE(brandFacet)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(qint64 count MEMBER count CONSTANT)
public:
    std::int64_t id = 0; // goes into the query's brand list
    QString name;
    std::int64_t count = 0;

    static BrandFacet fromJson(const Json &map);
};

struct FacetValue {
    Q_GADGET
    QML_VALUE_TYPE(facetValue)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(qint64 count MEMBER count CONSTANT)
public:
    std::int64_t id = 0; // goes into the query's attribute list
    QString value;
    std::int64_t count = 0;

    static FacetValue fromJson(const Json &map);
};

// An attribute offered as a filter: {"attribute": {"name"}, "values": [...]}.
struct Facet {
    Q_GADGET
    QML_VALUE_TYPE(facet)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QVariantList values READ valuesValue CONSTANT)
public:
    QString name;
    QList<FacetValue> values;

    static Facet fromJson(const Json &map);
    QVariantList valuesValue() const { return variantList(values); }
};

struct SortOption {
    Q_GADGET
    QML_VALUE_TYPE(sortOption)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
public:
    QString key; // sent back as the query's sort
    QString label;

    static SortOption fromJson(const Json &map);
};

struct CategoryPage {
    Q_GADGET
    QML_VALUE_TYPE(categoryPage)
    Q_PROPERTY(QVariantList products READ productsValue CONSTANT)
    Q_PROPERTY(qint64 currentPage READ currentPage CONSTANT)
    Q_PROPERTY(qint64 lastPage READ lastPage CONSTANT)
    Q_PROPERTY(qint64 total READ total CONSTANT)
    Q_PROPERTY(shop::Category category MEMBER category CONSTANT)
    Q_PROPERTY(QVariantList path READ pathValue CONSTANT)
    Q_PROPERTY(QVariant branch READ branchValue CONSTANT)
    Q_PROPERTY(QVariantList facets READ facetsValue CONSTANT)
    Q_PROPERTY(QVariantList brands READ brandsValue CONSTANT)
    Q_PROPERTY(QVariant priceLo READ priceLoValue CONSTANT)
    Q_PROPERTY(QVariant priceHi READ priceHiValue CONSTANT)
    Q_PROPERTY(QVariantList sorts READ sortsValue CONSTANT)
public:
    Paginated<ProductCard> products;
    Category category;         // the shown category
    QList<CategoryRef> path;   // breadcrumbs from the top of the tree down
    std::optional<Category> branch; // the subtree in which the shown category sits
    QList<Facet> facets;
    QList<BrandFacet> brands;
    std::optional<std::int64_t> priceLo; // price range of the category, whole roubles
    std::optional<std::int64_t> priceHi;
    QList<SortOption> sorts;

    static CategoryPage fromJson(const Json &map);

    QVariantList productsValue() const { return variantList(products.items); }
    qint64 currentPage() const { return products.currentPage; }
    qint64 lastPage() const { return products.lastPage; }
    qint64 total() const { return products.total; }
    QVariantList pathValue() const { return variantList(path); }
    QVariant branchValue() const { return nullable(branch); }
    QVariantList facetsValue() const { return variantList(facets); }
    QVariantList brandsValue() const { return variantList(brands); }
    QVariant priceLoValue() const { return nullable(priceLo); }
    QVariant priceHiValue() const { return nullable(priceHi); }
    QVariantList sortsValue() const { return variantList(sorts); }
};

struct SearchPage {
    Q_GADGET
    QML_VALUE_TYPE(searchPage)
    Q_PROPERTY(QVariantList products READ productsValue CONSTANT)
    Q_PROPERTY(qint64 total READ total CONSTANT)
    Q_PROPERTY(QString query MEMBER query CONSTANT)
    Q_PROPERTY(QVariant fixedFrom READ fixedFromValue CONSTANT)
    Q_PROPERTY(QVariant fixedReason READ fixedReasonValue CONSTANT)
    Q_PROPERTY(QVariantList categories READ categoriesValue CONSTANT)
public:
    Paginated<ProductCard> products;
    QString query; // what the server actually searched for
    std::optional<QString> fixedFrom;   // what was typed, when the server corrected it
    std::optional<QString> fixedReason; // "layout": typed in the wrong keyboard layout; else a typo
    QList<CategoryRef> categories;

    static SearchPage fromJson(const Json &map);

    QVariantList productsValue() const { return variantList(products.items); }
    qint64 total() const { return products.total; }
    QVariant fixedFromValue() const { return nullable(fixedFrom); }
    QVariant fixedReasonValue() const { return nullable(fixedReason); }
    QVariantList categoriesValue() const { return variantList(categories); }
};

} // namespace shop
