// A large catalogue for benchmarks and tests: the seed's products copied over
// the same category tree until the shop holds the number asked for. Copies
// keep their category, brand, attributes and variants; their names, slugs,
// SKUs, prices and popularity differ, so sorting and filtering stay
// meaningful. Their photos come afterwards, as every product's do
// (seedPhotos), drawn from the copy's own id.
#include "seed_catalog.h"

namespace demo {

void seedScale(Shop &shop, int products)
{
    Db &db = shop.db;
    const auto base = db.one(QStringLiteral("SELECT COUNT(*) AS n, MAX(id) AS top FROM products"));
    const auto variantTop = db.one(QStringLiteral("SELECT MAX(id) AS top FROM variants"));
    const qint64 count = base ? base->value("n").toLongLong() : 0;
    const qint64 top = base ? base->value("top").toLongLong() : 0;
    const qint64 vtop = variantTop ? variantTop->value("top").toLongLong() : 0;
    if (count == 0)
        return;
    qint64 missing = products - count;
    for (qint64 copy = 1; missing > 0; ++copy) {
        const qint64 take = std::min(missing, count);
        // The last original product this round copies.
        const auto last = db.one(QStringLiteral("SELECT id FROM products WHERE id <= ? ORDER BY id LIMIT 1 OFFSET ?"),
                                 {top, take - 1});
        const qint64 upTo = last ? last->value("id").toLongLong() : top;
        const QVariantList binds{copy * top, copy, copy + 1, copy, upTo, top};
        db.exec(QStringLiteral(
                    "INSERT INTO products (id, slug, name, emoji, photo_url, category_id, brand_id, description, unit, "
                    "weight_label, dimensions_label, is_hit, made_to_order, backorder_days, rating, reviews_count, "
                    "popularity, added_at) "
                    "SELECT id + ?, slug || '-' || ?, name || ' №' || ?, emoji, NULL, category_id, brand_id, description, "
                    "unit, weight_label, dimensions_label, 0, made_to_order, backorder_days, rating, reviews_count, "
                    "MAX(0, popularity - ?), added_at FROM products WHERE id <= ? AND id <= ?"),
                binds);
        const double factor = 1.0 + 0.03 * double(copy % 7) - 0.02 * double(copy % 3);
        db.exec(QStringLiteral(
                    "INSERT INTO variants (id, product_id, sku, label, price, old_price, stock, position) "
                    "SELECT id + ?, product_id + ?, sku || '-' || ?, label, ROUND(price * ?), "
                    "CASE WHEN old_price IS NULL THEN NULL ELSE ROUND(old_price * ?) END, stock, position "
                    "FROM variants WHERE product_id <= ? AND product_id <= ?"),
                {copy * vtop, copy * top, copy, factor, factor, upTo, top});
        db.exec(QStringLiteral("INSERT INTO variant_values (variant_id, value_id, position) "
                               "SELECT vv.variant_id + ?, vv.value_id, vv.position FROM variant_values vv "
                               "JOIN variants v ON v.id = vv.variant_id WHERE v.product_id <= ? AND v.product_id <= ?"),
                {copy * vtop, upTo, top});
        db.exec(QStringLiteral("INSERT INTO product_values (product_id, value_id) "
                               "SELECT product_id + ?, value_id FROM product_values WHERE product_id <= ? AND product_id <= ?"),
                {copy * top, upTo, top});
        missing -= take;
    }
}

} // namespace demo
