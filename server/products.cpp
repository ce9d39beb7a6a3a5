/*
 * Loads products into summaries and turns summaries and category rows into JSON. loadSummaries
 * does the main work: it reads products, variants and attribute values in separate queries and
 * joins them in memory by product id. catalogSnapshot keeps its full result in the shop until the
 * catalogue version changes, while cardsJson loads just the ids it is given. The category
 * functions follow parent_id, downwards for trees and id lists and upwards for a path.
 */
#include "products.h"

#include "formats.h"
#include "photos.h"
#include "search.h"

#include <QUrl>
#include <cmath>

namespace demo {

namespace {

// Sends null for empty text, so a client tests a missing emoji or picture in one way.
Json optionalText(const QString &s) { return s.isEmpty() ? Json(nullptr) : Json(utf8(s)); }

} // namespace

QString productUrl(Shop &shop, const QString &slug)
{
    // Percent-encoding yields plain ASCII, so fromLatin1 loses nothing. A slash inside a slug
    // becomes %2F and cannot split the path.
    return shop.site(QStringLiteral("/p/") + QString::fromLatin1(QUrl::toPercentEncoding(slug)));
}

std::shared_ptr<const CatalogSnapshot> catalogSnapshot(Shop &shop)
{
    // Read before the products: if a change lands between the two reads, the snapshot carries the
    // older number and the next call loads again. In the reverse order stale products could pass
    // as current.
    const qint64 version = shop.db.scalar(QStringLiteral("SELECT n FROM catalog_version")).toLongLong();
    if (!shop.catalog || shop.catalog->version != version) {
        auto snapshot = std::make_shared<CatalogSnapshot>();
        snapshot->version = version;
        snapshot->products = loadSummaries(shop, {}, true);
        for (const ProductSummary &p : std::as_const(snapshot->products)) {
            for (const QString &w : p.words)
                ++snapshot->vocabulary[w];
        }
        // Published only once it is complete. Callers that hold the previous snapshot keep it
        // alive through their shared pointer, so a reload does not pull data from under them.
        shop.catalog = std::move(snapshot);
    }
    return shop.catalog;
}

QList<ProductSummary> loadSummaries(Shop &shop, const QList<qint64> &ids, bool all)
{
    // An empty id list without `all` means no products, not every product, and it also avoids
    // building an empty IN list.
    if (!all && ids.isEmpty())
        return {};
    // The same values serve all four queries, each of which has one IN list of this length. With
    // `all` there are no placeholders, so `ids` should then be left empty, as catalogSnapshot
    // does.
    QVariantList binds;
    for (qint64 id : ids)
        binds << id;
    const QString only = all ? QString() : QStringLiteral(" WHERE p.id IN ") + placeholders(ids.size());
    const QString onlyVariants = all ? QString() : QStringLiteral(" WHERE v.product_id IN ") + placeholders(ids.size());

    // The rows are read by column position: every product may be loaded at
    // once, and a Row per product would cost more than the query.
    QList<ProductSummary> out;
    // Maps a product id to its position in `out`. Positions stay valid when the list grows and
    // moves its elements, which pointers would not.
    QHash<qint64, qsizetype> index;
    QHash<QString, QStringList> wordsOf; // of the few brand and category names
    auto cachedWords = [&](const QString &text) {
        auto it = wordsOf.find(text);
        if (it == wordsOf.end())
            it = wordsOf.insert(text, searchWords(text));
        return *it;
    };
    // A product without a brand is kept, with brandId 0 and an empty brand name, but one whose
    // category does not exist is dropped by the inner join. The numbers in r.value() follow the
    // order of the SELECT, so a new column belongs at the end or the reads must be renumbered.
    shop.db.each(QStringLiteral("SELECT p.id, p.category_id, p.brand_id, p.slug, p.name, p.emoji, p.photo_url, p.rating, "
                                "p.reviews_count, p.is_hit, p.backorder_days, p.popularity, p.added_at, p.made_to_order, "
                                "b.name, c.name FROM products p "
                                "LEFT JOIN brands b ON b.id = p.brand_id JOIN categories c ON c.id = p.category_id")
                     + only + QStringLiteral(" ORDER BY p.id"),
                 binds, [&](const QSqlQuery &r) {
                     ProductSummary p;
                     p.id = r.value(0).toLongLong();
                     p.categoryId = r.value(1).toLongLong();
                     p.brandId = r.value(2).toLongLong();
                     p.slug = r.value(3).toString();
                     p.name = r.value(4).toString();
                     p.emoji = r.value(5).toString();
                     p.photoUrl = r.value(6).toString();
                     p.rating = r.value(7).toDouble();
                     p.reviewsCount = r.value(8).toInt();
                     p.hit = r.value(9).toBool();
                     p.backorderDays = r.value(10).toInt();
                     p.popularity = r.value(11).toInt();
                     p.addedAt = r.value(12).toString();
                     p.purchasable = r.value(13).toBool(); // stock is added below
                     p.nameWords = searchWords(p.name);
                     p.words = p.nameWords + cachedWords(r.value(14).toString()) + cachedWords(r.value(15).toString());
                     // Must come before the append, while out.size() is still the position this
                     // product is about to take.
                     index.insert(p.id, out.size());
                     out.append(std::move(p));
                 });

    // The tile's variant: the first one in stock, else the first one at all
    // (a made-to-order product can be ordered in any variant).
    struct VariantRow {
        qint64 id;
        double price;
        std::optional<double> oldPrice;
        int stock;
    };
    QHash<qint64, QList<VariantRow>> variants;
    shop.db.each(QStringLiteral("SELECT v.id, v.product_id, v.price, v.old_price, v.stock FROM variants v") + onlyVariants
                     + QStringLiteral(" ORDER BY v.product_id, v.position, v.id"),
                 binds, [&](const QSqlQuery &v) {
                     variants[v.value(1).toLongLong()].append(
                         {v.value(0).toLongLong(), v.value(2).toDouble(),
                          v.value(3).isNull() ? std::nullopt : std::optional<double>(v.value(3).toDouble()), v.value(4).toInt()});
                 });
    for (ProductSummary &p : out) {
        // `chosen` points into this list, so the list has to live until the chosen values are
        // copied below. With stocks of 0, 4 and 2 the second variant is chosen and `available` is
        // 6; with all at 0 the first is chosen.
        const QList<VariantRow> list = variants.value(p.id);
        const VariantRow *chosen = nullptr;
        for (const VariantRow &v : list) {
            p.available += v.stock;
            if (!chosen && v.stock > 0)
                chosen = &v;
        }
        if (!chosen && !list.isEmpty())
            chosen = &list.front();
        p.variantsCount = int(list.size());
        if (p.available > 0)
            p.purchasable = true; // made-to-order products already are
        // A product without variants keeps price 0 and no variant id, which cardJson sends as
        // null.
        if (chosen) {
            p.variantId = chosen->id;
            p.price = chosen->price;
            p.oldPrice = chosen->oldPrice;
        }
    }
    for (ProductSummary &p : out) {
        // An old price counts only when it is above the current one. From 1000 down to 850 gives
        // 15 percent; from 1000 to 999 rounds to 0, so the card shows the old price but a null
        // discount.
        if (p.oldPrice && *p.oldPrice > p.price)
            p.discount = int(std::lround((*p.oldPrice - p.price) / *p.oldPrice * 100));
        else
            p.oldPrice.reset();
    }

    const QString onlyValues = all ? QString() : QStringLiteral(" WHERE product_id IN ") + placeholders(ids.size());
    // Both queries below return the product id first and the value id second, so one function
    // serves them. Rows of products that were not loaded are skipped, and the set merges a value
    // found on both the product and its variants.
    auto addValue = [&](const QSqlQuery &v) {
        if (const auto it = index.constFind(v.value(0).toLongLong()); it != index.constEnd())
            out[*it].valueIds.insert(v.value(1).toLongLong());
    };
    shop.db.each(QStringLiteral("SELECT product_id, value_id FROM product_values") + onlyValues, binds, addValue);
    shop.db.each(QStringLiteral("SELECT v.product_id, vv.value_id FROM variant_values vv JOIN variants v ON v.id = vv.variant_id")
                     + onlyVariants,
                 binds, addValue);
    return out;
}

Json cardJson(Shop &shop, const ProductSummary &p)
{
    return {
        {"id", p.id},
        {"slug", utf8(p.slug)},
        {"name", utf8(p.name)},
        {"emoji", optionalText(p.emoji)},
        {"photo_url", optionalText(mediaUrl(shop, p.photoUrl))},
        {"price", p.price},
        {"old_price", p.oldPrice ? Json(*p.oldPrice) : Json(nullptr)},
        {"discount", p.discount > 0 ? Json(p.discount) : Json(nullptr)},
        {"rating", p.rating},
        {"reviews_count", p.reviewsCount},
        {"is_hit", p.hit},
        {"variant_id", p.variantId ? Json(*p.variantId) : Json(nullptr)},
        {"variants_count", p.variantsCount},
        {"available", p.available},
        {"purchasable", p.purchasable},
        {"backorder_days", p.backorderDays},
        {"web_url", utf8(productUrl(shop, p.slug))},
    };
}

Json cardsJson(Shop &shop, const QList<qint64> &ids)
{
    // loadSummaries returns id order, so the lookup table restores the caller's order. A repeated
    // id gets a card each time: 7, 3, 7 gives three cards.
    QHash<qint64, ProductSummary> byId;
    for (const ProductSummary &p : loadSummaries(shop, ids))
        byId.insert(p.id, p);
    Json out = Json::array();
    for (qint64 id : ids) {
        if (const auto it = byId.constFind(id); it != byId.constEnd())
            out.push_back(cardJson(shop, *it));
    }
    return out;
}

QList<qint64> subtreeIds(Shop &shop, qint64 categoryId)
{
    QList<qint64> ids;
    // The recursion starts from the given id itself, so it is in the result even when no such
    // category exists. UNION ALL drops no repeats, so the parent links must not form a loop, or
    // the query would not end.
    for (const Row &r : shop.db.all(QStringLiteral("WITH RECURSIVE tree(id) AS (SELECT ? UNION ALL "
                                                   "SELECT c.id FROM categories c JOIN tree ON c.parent_id = tree.id) SELECT id FROM tree"),
                                    {categoryId}))
        ids << r.value("id").toLongLong();
    return ids;
}

Json categoryJson(Shop &shop, const Row &c, int depth)
{
    Json children = Json::array();
    // At depth 0 the children are not looked up, so an empty "children" may also mean that the
    // depth ran out. Each category above that level costs one query.
    if (depth > 0) {
        for (const Row &child : shop.db.all(QStringLiteral("SELECT * FROM categories WHERE parent_id = ? ORDER BY position, id"), {c.value("id")}))
            children.push_back(categoryJson(shop, child, depth - 1));
    }
    return {{"id", c.value("id").toLongLong()},
            {"slug", utf8(c.value("slug").toString())},
            {"name", utf8(c.value("name").toString())},
            {"emoji", optionalText(c.value("emoji").toString())},
            {"image_url", nullptr},
            {"children", children}};
}

Json categoryTree(Shop &shop)
{
    Json roots = Json::array();
    // Depth 2 runs one query for the roots, one per root and one per child; the grandchildren come
    // with empty "children".
    for (const Row &c : shop.db.all(QStringLiteral("SELECT * FROM categories WHERE parent_id IS NULL ORDER BY position, id")))
        roots.push_back(categoryJson(shop, c, 2));
    return roots;
}

Json categoryPath(Shop &shop, qint64 categoryId)
{
    Json path = Json::array();
    std::optional<Row> c = shop.db.one(QStringLiteral("SELECT * FROM categories WHERE id = ?"), {categoryId});
    // Walks from the category up to its root, putting each step in front so that the root ends up
    // first. An unknown id gives an empty array, and the limit of 16 steps ends the walk if parent
    // links form a loop.
    for (int guard = 0; c && guard < 16; ++guard) {
        path.insert(path.begin(), Json{{"id", c->value("id").toLongLong()},
                                       {"slug", utf8(c->value("slug").toString())},
                                       {"name", utf8(c->value("name").toString())}});
        if (c->value("parent_id").isNull())
            break;
        c = shop.db.one(QStringLiteral("SELECT * FROM categories WHERE id = ?"), {c->value("parent_id")});
    }
    return path;
}

} // namespace demo
