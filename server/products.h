#pragma once
// Products as the catalogue lists them: a summary per product with what the
// filters, sorts and search need, the card JSON every list shows, and the
// category tree.
#include "search.h"
#include "shop.h"

#include <QSet>
#include <memory>

namespace demo {

struct ProductSummary {
    qint64 id = 0;
    qint64 categoryId = 0;
    qint64 brandId = 0;
    QString slug;
    QString name;
    QString emoji;
    QString photoUrl;
    double price = 0;                  // of the variant a tile adds
    std::optional<double> oldPrice;
    int discount = 0;                  // whole percent
    double rating = 0;
    int reviewsCount = 0;
    bool hit = false;
    std::optional<qint64> variantId;
    int variantsCount = 0;
    int available = 0;                 // units over all variants
    bool purchasable = false;
    int backorderDays = 0;
    int popularity = 0;
    QString addedAt;
    QSet<qint64> valueIds;             // attribute values of the product and its variants
    QStringList words;                 // folded words of its name, brand and category
    QStringList nameWords;
};

// Summaries of the products whose ids are given (none: every product), in id order.
QList<ProductSummary> loadSummaries(Shop &shop, const QList<qint64> &ids = {}, bool all = false);

// Every product as the listings and the search see it, kept in memory
// between requests: a large catalogue takes far longer to load than to
// filter. It is loaded again when the catalogue's version (counted by the
// schema's triggers on the tables a summary is made from) has moved since.
// Read it outside transactions: a change rolled back moves the count back.
struct CatalogSnapshot {
    qint64 version = -1;
    QList<ProductSummary> products; // every product, in id order
    Vocabulary vocabulary;          // the words of the products, with how many use each
};
std::shared_ptr<const CatalogSnapshot> catalogSnapshot(Shop &shop);

Json cardJson(Shop &shop, const ProductSummary &p);
// Cards of products in the given order; unknown ids are skipped.
Json cardsJson(Shop &shop, const QList<qint64> &ids);

// The ids of a category and every category under it.
QList<qint64> subtreeIds(Shop &shop, qint64 categoryId);
// A category object with its children (to `depth` levels below it).
Json categoryJson(Shop &shop, const Row &category, int depth);
// The roots of the tree, each with two levels of children.
Json categoryTree(Shop &shop);
// The categories from the root down to the given one, as {"id", "slug", "name"}.
Json categoryPath(Shop &shop, qint64 categoryId);

QString productUrl(Shop &shop, const QString &slug);

} // namespace demo
