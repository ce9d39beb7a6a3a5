// Generates the demo catalogue from the tables in seed_tables.cpp with a fixed
// pseudo-random sequence, so that every fresh database holds the same shop.
#include "seed_catalog.h"

#include "formats.h"
#include "seed_tables.h"

#include <QHash>
#include <cmath>
#include <random>

namespace demo {

namespace {

using namespace tables;

// A fixed sequence; only the raw engine output is used, which the standard fixes.
class Dice {
public:
    // The seed alone decides the whole sequence, so two objects with the same seed give the same
    // numbers as long as the calls are the same.
    explicit Dice(quint32 seed) : m_engine(seed) {}
    // Gives 0 to n - 1. For n of zero or less it returns 0 without drawing, so the sequence does
    // not move on. The cast keeps the remainder unsigned and therefore never negative.
    int below(int n) { return n <= 0 ? 0 : int(m_engine() % quint32(n)); }
    // Uses up one draw for any percent: chance(8) is true for 0 to 7 out of 0 to 99.
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 m_engine;
};

// Writes the whole catalogue in one pass. All random choices come from a single Dice, so adding,
// removing or reordering one draw changes everything generated after it. The maps gather ids
// during the pass, so an object is meant for one run.
class CatalogueWriter {
public:
    // Keeps a reference to the shop's database, so the shop has to outlive the writer.
    CatalogueWriter(Shop &shop) : m_db(shop.db), m_dice(20240611) {}

    // Goes down from root to group to leaf, inserting each parent before its children because they
    // store its id. Links come last, since a leaf's companion may stand later in the tables and
    // have no products yet.
    void run()
    {
        int rootPos = 0;
        // Runs on through all roots and is never reset, so it varies product counts, model names
        // and brands from leaf to leaf.
        int leafIndex = 0;
        for (const Root &root : catalogue()) {
            const qint64 rootId = category(0, root.slug, root.name, root.emoji, rootPos++);
            // Brands are collected for each root, and the products under that root choose only
            // among them.
            QList<qint64> brandIds;
            for (const char *b : root.brands)
                brandIds << m_db.insert(QStringLiteral("INSERT INTO brands (name) VALUES (?)"), {QString::fromUtf8(b)});
            int groupPos = 0;
            for (const Group &group : root.groups) {
                const qint64 groupId = category(rootId, group.slug, group.name, group.emoji, groupPos++);
                int leafPos = 0;
                for (const Leaf &leaf : group.leaves) {
                    const qint64 leafId = category(groupId, leaf.slug, leaf.name, leaf.emoji, leafPos++);
                    products(leaf, leafId, brandIds, leafIndex++);
                }
            }
        }
        links();
    }

private:
    // A parent of 0 is stored as NULL, which marks a root. Positions restart from 0 under each
    // parent.
    qint64 category(qint64 parent, const char *slug, const char *name, const char *emoji, int position)
    {
        return m_db.insert(QStringLiteral("INSERT INTO categories (parent_id, slug, name, emoji, position) VALUES (?, ?, ?, ?, ?)"),
                           {parent ? QVariant(parent) : QVariant(), QString::fromUtf8(slug), QString::fromUtf8(name),
                            QString::fromUtf8(emoji), position});
    }

    // Returns the id of an attribute value, inserting the attribute and the value the first time
    // they are met. Later calls with the same pair get the cached id, so products share one row
    // and the position given first stays.
    qint64 attributeValue(const char *attribute, const char *value, int position)
    {
        // The zero character keeps the two parts apart; without it "ab" + "c" and "a" + "bc" would
        // make the same key.
        const QString key = QString::fromUtf8(attribute) + QChar(0) + QString::fromUtf8(value);
        if (const auto it = m_values.constFind(key); it != m_values.constEnd())
            return *it;
        // A missing entry reads as 0, which works as "not inserted yet" because row ids start from
        // 1.
        qint64 attributeId = m_attributes.value(QString::fromUtf8(attribute));
        if (!attributeId) {
            attributeId = m_db.insert(QStringLiteral("INSERT INTO attributes (name) VALUES (?)"), {QString::fromUtf8(attribute)});
            m_attributes.insert(QString::fromUtf8(attribute), attributeId);
        }
        const qint64 id = m_db.insert(QStringLiteral("INSERT INTO attribute_values (attribute_id, value, position) VALUES (?, ?, ?)"),
                                      {attributeId, QString::fromUtf8(value), position});
        m_values.insert(key, id);
        return id;
    }

    // Prices end in 90, as shop prices do.
    static double shopPrice(double raw) { return qMax(49.0, std::ceil(raw / 100.0) * 100.0 - 10.0); }

    // Picks `count` values of an axis, from a random start, in table order.
    QList<int> pickValues(const Axis &axis, int count)
    {
        // The count is cut to the size of the axis, and the start is limited so that the run fits:
        // 3 of 5 values can start at 0, 1 or 2. The results are indexes into the axis, not the
        // values themselves.
        const int n = int(axis.values.size());
        count = qMin(count, n);
        const int start = m_dice.below(n - count + 1);
        QList<int> out;
        for (int i = 0; i < count; ++i)
            out << start + i;
        return out;
    }

    // Colour and scent leave the price alone; any other axis raises it with the index of the
    // value. The test compares the attribute's name, so renaming one in the tables changes prices.
    static bool priceFollows(const Axis &axis)
    {
        const QString name = QString::fromUtf8(axis.attribute);
        return name != QStringLiteral("Цвет") && name != QStringLiteral("Аромат");
    }

    // Creates the products of one leaf with all that hangs on them. The product row goes in first,
    // because variants, properties, reviews and documents refer to its id. Names, slugs and brands
    // follow from k and leafIndex, and the rest comes from the dice.
    void products(const Leaf &leaf, qint64 categoryId, const QList<qint64> &brandIds, int leafIndex)
    {
        // Gives 7, 8 or 9 products in turn, enough for each to have six others from its own leaf
        // in links.
        const int count = 7 + leafIndex % 3;
        QList<qint64> ids;
        for (int k = 1; k <= count; ++k) {
            const QString descriptor = QString::fromUtf8(leaf.descriptors[(k - 1) % leaf.descriptors.size()]);
            // Each leaf starts three names further on: leaf 2 begins at index 2 * 3 + 1 = 7,
            // wrapping round at the end of the list.
            const QString model = QString::fromUtf8(modelNames()[(leafIndex * 3 + k) % modelNames().size()]);
            const QString name = QStringLiteral("%1 %2 «%3»").arg(QString::fromUtf8(leaf.noun), descriptor, model);
            // Numbering starts at 1, and seedAccounts finds its products by these slugs, such as
            // "kruzhka-1", so the pattern has to stay.
            const QString slug = QStringLiteral("%1-%2").arg(QString::fromUtf8(leaf.productSlug)).arg(k);
            // The root needs at least one brand, or this remainder would divide by zero.
            const qint64 brandId = brandIds[(k + leafIndex) % brandIds.size()];
            const bool madeToOrder = m_dice.chance(8);
            const bool hit = m_dice.chance(16);
            // Ordinary products get 0 to 999 and hits 500 to 1499, so hits tend to lead the lists
            // that links sorts by popularity.
            const int popularity = m_dice.below(1000) + (hit ? 500 : 0);
            const QString added = isoAgo(qint64(m_dice.below(180)) * 86400 + m_dice.below(86400));
            const QString brandName = m_db.scalar(QStringLiteral("SELECT name FROM brands WHERE id = ?"), {brandId}).toString();
            const QString description = QStringLiteral("%1 от «%2». %3").arg(name, brandName, QString::fromUtf8(leaf.description));
            QString weight, dimensions;
            // For an electric product the dice are not rolled here, as the first condition already
            // decides. Others get a weight and dimensions about half the time and NULL in both
            // otherwise.
            if (leaf.electric || m_dice.chance(50)) {
                // Ranges from 0.2 to 3.1 kg, with the decimal point turned into the comma used in
                // Russian.
                weight = QStringLiteral("%1 кг").arg(QString::number(0.2 + m_dice.below(30) / 10.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
                dimensions = QStringLiteral("%1 × %2 × %3 см").arg(10 + m_dice.below(30)).arg(10 + m_dice.below(20)).arg(5 + m_dice.below(25));
            }
            // The waiting time is 3 to 14 days for a product made to order. For the rest it is 0
            // and takes no draw.
            const qint64 id = m_db.insert(
                QStringLiteral("INSERT INTO products (slug, name, emoji, category_id, brand_id, description, unit, weight_label, "
                               "dimensions_label, is_hit, made_to_order, backorder_days, popularity, added_at) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {slug, name, QString::fromUtf8(leaf.emoji), categoryId, brandId, description, QString::fromUtf8(leaf.unit),
                 weight.isEmpty() ? QVariant() : QVariant(weight), dimensions.isEmpty() ? QVariant() : QVariant(dimensions), hit ? 1 : 0,
                 madeToOrder ? 1 : 0, madeToOrder ? 3 + m_dice.below(12) : 0, popularity, added});
            ids << id;

            // The + 1 makes the upper price reachable. Rounding goes up to a full hundred and then
            // takes off 10: 1234 becomes 1290, and very small prices stop at 49.
            const double base = shopPrice(leaf.priceLo + m_dice.below(leaf.priceHi - leaf.priceLo + 1));
            const bool onSale = m_dice.chance(30);
            // Drawn even when the product is not on sale, so the sale decision does not shift the
            // draws that follow.
            const double saleRatio = 1.15 + m_dice.below(30) / 100.0;
            variants(leaf, id, base, onSale ? std::optional<double>(saleRatio) : std::nullopt, madeToOrder);
            properties(leaf, id);
            feedback(id);
            if (leaf.electric) {
                m_db.insert(QStringLiteral("INSERT INTO documents (product_id, name, path) VALUES (?, ?, ?)"),
                            {id, QStringLiteral("Инструкция по эксплуатации"), QStringLiteral("/docs/%1/manual").arg(slug)});
                m_db.insert(QStringLiteral("INSERT INTO documents (product_id, name, path) VALUES (?, ?, ?)"),
                            {id, QStringLiteral("Сертификат соответствия"), QStringLiteral("/docs/%1/certificate").arg(slug)});
                m_db.insert(QStringLiteral("INSERT INTO product_specs (product_id, name, value) VALUES (?, ?, ?)"),
                            {id, QStringLiteral("Гарантия"), QStringLiteral("12 месяцев")});
            }
        }
        // links finds products by leaf slug, so slugs have to be unique among leaves; a repeated
        // one would replace the earlier list.
        m_leafProducts.insert(QString::fromUtf8(leaf.slug), ids);
        m_companions.insert(QString::fromUtf8(leaf.slug), QString::fromUtf8(leaf.companion));
    }

    // Builds the combinations one axis at a time and then writes a variant for each. The starting
    // list holds one empty combination, so a leaf without axes still gets one variant, with a NULL
    // label.
    void variants(const Leaf &leaf, qint64 productId, double base, std::optional<double> saleRatio, bool madeToOrder)
    {
        // The combinations of chosen axis values: at most six variants.
        QList<QList<int>> combos = {{}};
        for (int a = 0; a < leaf.axes.size(); ++a) {
            // A single axis offers 1 to 4 values. With several axes the first offers 1 to 3 and
            // each later one 1 or 2, which keeps the product of the counts small.
            const int want = a == 0 ? 1 + m_dice.below(leaf.axes.size() == 1 ? 4 : 3) : 1 + m_dice.below(2);
            QList<QList<int>> next;
            for (const QList<int> &c : combos) {
                // The values are picked anew for each combination, so two colours of one product
                // may come in different sizes.
                for (int v : pickValues(leaf.axes[a], want))
                    next.append(c + QList<int>{v});
            }
            // Cut after every axis, so the list can't grow past six; the combinations built first
            // are the ones kept.
            combos = next.mid(0, 6);
        }
        int position = 0;
        for (const QList<int> &combo : combos) {
            double price = base;
            QStringList label;
            for (int a = 0; a < combo.size(); ++a) {
                label << QString::fromUtf8(leaf.axes[a].values[combo[a]]);
                // The surcharge follows the value's index in the table, and the increases of
                // several axes build on each other. From 1290, index 2 gives 1290 * 1.24 - 90 =
                // 1509.6, rounded to 1590.
                if (priceFollows(leaf.axes[a]))
                    price = shopPrice(price * (1 + 0.12 * combo[a]) - 90);
            }
            int stock = 0;
            if (!madeToOrder) {
                const int r = m_dice.below(20);
                // Of 20 outcomes, 3 mean out of stock, 6 give 1 to 10 pieces and 11 give 11 to 80.
                // Variants made to order skip the draw and keep 0.
                stock = r < 3 ? 0 : r < 9 ? 1 + m_dice.below(10) : 11 + m_dice.below(70);
            }
            // The sku pads the product id to five digits and counts from 1: product 42 starts with
            // "DL-00042-1". With a ratio of at least 1.15 the rounded old price stays above the
            // current one: 1290 gives 1490. Without a sale it is NULL.
            const qint64 variantId = m_db.insert(
                QStringLiteral("INSERT INTO variants (product_id, sku, label, price, old_price, stock, position) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {productId, QStringLiteral("DL-%1-%2").arg(productId, 5, 10, QLatin1Char('0')).arg(position + 1),
                 label.isEmpty() ? QVariant() : QVariant(label.join(QStringLiteral(", "))), price,
                 saleRatio ? QVariant(shopPrice(price * *saleRatio)) : QVariant(), stock, position});
            // The value's index sets its place within the attribute, while a records which axis it
            // came from, matching the order of the label.
            for (int a = 0; a < combo.size(); ++a) {
                const qint64 valueId = attributeValue(leaf.axes[a].attribute, leaf.axes[a].values[combo[a]], combo[a]);
                m_db.insert(QStringLiteral("INSERT INTO variant_values (variant_id, value_id, position) VALUES (?, ?, ?)"), {variantId, valueId, a});
            }
            ++position;
        }
    }

    // Gives the product one value for each property and stores it twice: as a shared value id in
    // product_values and as plain text in product_specs. Both rows use the same index, so they
    // can't disagree.
    void properties(const Leaf &leaf, qint64 productId)
    {
        for (const Axis &property : leaf.properties) {
            // Each property needs at least one value: for an empty list the dice return 0, which
            // would then be read out of range.
            const int index = m_dice.below(int(property.values.size()));
            const qint64 valueId = attributeValue(property.attribute, property.values[index], index);
            m_db.insert(QStringLiteral("INSERT INTO product_values (product_id, value_id) VALUES (?, ?)"), {productId, valueId});
            m_db.insert(QStringLiteral("INSERT INTO product_specs (product_id, name, value) VALUES (?, ?, ?)"),
                        {productId, QString::fromUtf8(property.attribute), QString::fromUtf8(property.values[index])});
        }
    }

    // Adds 0 to 6 reviews and 0 to 3 questions from the prepared texts, all of them published.
    // Both text lists have to be non-empty because of the remainders.
    void feedback(qint64 productId)
    {
        const int reviews = m_dice.below(7);
        const int first = m_dice.below(int(reviewTexts().size()));
        for (int i = 0; i < reviews; ++i) {
            // Steps of three keep neighbouring texts from appearing together. With ten texts and a
            // start of 4 the picks are 4, 7, 0, 3, 6, 9.
            const ReviewText &r = reviewTexts()[(first + i * 3) % reviewTexts().size()];
            auto text = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
            // Values in braces are evaluated from left to right, so the verified flag is drawn
            // before the date; swapping the two columns would change the sequence.
            m_db.insert(QStringLiteral("INSERT INTO reviews (product_id, author_name, rating, body, advantages, disadvantages, is_verified, "
                                       "seller_reply, published, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                        {productId, text(r.author), r.rating, text(r.body), text(r.advantages), text(r.disadvantages),
                         m_dice.chance(60) ? 1 : 0, text(r.reply), isoAgo(qint64(5 + m_dice.below(300)) * 86400)});
        }
        // Runs once after all the reviews are in, and also when there are none, which sets both
        // figures to 0.
        refreshRating(m_db, productId);
        const int questions = m_dice.below(4);
        const int q0 = m_dice.below(int(questionTexts().size()));
        for (int i = 0; i < questions; ++i) {
            const QuestionText &q = questionTexts()[(q0 + i) % questionTexts().size()];
            m_db.insert(QStringLiteral("INSERT INTO questions (product_id, author_name, body, answer, published, created_at) VALUES (?, ?, ?, ?, 1, ?)"),
                        {productId, q.author ? QVariant(QString::fromUtf8(q.author)) : QVariant(), QString::fromUtf8(q.body),
                         q.answer ? QVariant(QString::fromUtf8(q.answer)) : QVariant(), isoAgo(qint64(3 + m_dice.below(200)) * 86400)});
        }
    }

    // Similar products come from the same leaf, the bought-with ones from its companion.
    void links()
    {
        // Returns a copy sorted from most to least popular and leaves the stored list in creation
        // order. Popularity is read back from the database on each call, twice for each leaf.
        auto byPopularity = [this](const QList<qint64> &ids) {
            QList<qint64> sorted = ids;
            QHash<qint64, int> popularity;
            for (const Row &r : m_db.all(QStringLiteral("SELECT id, popularity FROM products")))
                popularity.insert(r.value("id").toLongLong(), r.value("popularity").toInt());
            // A stable sort keeps equally popular products in creation order, so ties give the
            // same result each time.
            std::stable_sort(sorted.begin(), sorted.end(), [&](qint64 a, qint64 b) { return popularity.value(a) > popularity.value(b); });
            return sorted;
        };
        // The hash visits leaves in no fixed order, but a product's links depend only on its own
        // leaf and the companion, so they don't change with it.
        for (auto it = m_leafProducts.constBegin(); it != m_leafProducts.constEnd(); ++it) {
            const QList<qint64> same = byPopularity(it.value());
            // A companion slug that matches no leaf yields an empty list, and the product then has
            // no bought_with links.
            const QList<qint64> companions = byPopularity(m_leafProducts.value(m_companions.value(it.key())));
            for (qint64 product : it.value()) {
                int position = 0;
                for (qint64 other : same) {
                    // The position moves on only when a link is written, so skipping the product
                    // itself leaves no gap and the six places run from 0 to 5.
                    if (other != product && position < 6)
                        link(product, other, QStringLiteral("related"), position++);
                }
                // The two kinds are numbered separately, so each starts from 0.
                position = 0;
                for (qint64 other : companions) {
                    // The check is needed here too, because a leaf may name itself as its
                    // companion.
                    if (other != product && position < 6)
                        link(product, other, QStringLiteral("bought_with"), position++);
                }
            }
        }
    }

    void link(qint64 product, qint64 other, const QString &kind, int position)
    {
        m_db.insert(QStringLiteral("INSERT INTO related_products (product_id, other_id, kind, position) VALUES (?, ?, ?, ?)"),
                    {product, other, kind, position});
    }

    Db &m_db;
    Dice m_dice;
    QHash<QString, qint64> m_attributes;
    // Keyed by attribute and value joined with a zero character, as attributeValue builds it.
    QHash<QString, qint64> m_values;
    // Product ids by leaf slug in creation order, filled by products and read by links.
    QHash<QString, QList<qint64>> m_leafProducts;
    QHash<QString, QString> m_companions;
};

// Writes what does not depend on products: pickup points, banners and promo codes. Nothing random
// is used, so edits here leave the generated catalogue as it is.
void seedShopData(Db &db)
{
    for (const PickupPointText &p : tables::pickupPoints()) {
        db.insert(QStringLiteral("INSERT INTO pickup_points (name, city, address, hours, postamat, own_shop, fee) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {QString::fromUtf8(p.name), QString::fromUtf8(p.city), QString::fromUtf8(p.address), QString::fromUtf8(p.hours),
                   p.postamat ? 1 : 0, p.ownShop ? 1 : 0, p.fee});
    }
    // The fields are filled by position. A nullptr stands for a part the banner lacks and is
    // stored as NULL.
    struct Banner {
        const char *place, *title, *subtitle, *badge, *emoji, *cta, *path, *theme, *tone;
    };
    const QList<Banner> banners = {
        {"hero", "Уют начинается с пледа", "Пледы и подушки со скидкой до 30 %", "Неделя текстиля", "🛋️", "Выбрать", "/c/tekstil", "indigo", "light"},
        {"hero", "Свежая обжарка каждую неделю", "Кофе в зёрнах и молотый от 390 ₽", "Новинки", "☕", "К кофе", "/c/chaj-i-kofe", "rose", "light"},
        {"hero", "В поход налегке", "Палатки и рюкзаки для летних выходных", nullptr, "⛺", "Смотреть", "/c/turizm", "emerald", "light"},
        {"mid", "Баллы за каждый заказ", "Платите баллами до 30 % стоимости заказа", "Бонусы", "🎁", nullptr, nullptr, "amber", "dark"},
        {"mid", "Доставим завтра", "Курьером бесплатно от 5 000 ₽", nullptr, "🚚", "Условия", "/oferta", "dark", "light"},
    };
    // One counter runs through both places, so the "mid" banners start at 3; only the order within
    // a place matters.
    int position = 0;
    for (const Banner &b : banners) {
        auto text = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        db.insert(QStringLiteral("INSERT INTO banners (place, title, subtitle, badge, emoji, cta_label, cta_path, theme, text_tone, position) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {text(b.place), text(b.title), text(b.subtitle), text(b.badge), text(b.emoji), text(b.cta), text(b.path), text(b.theme),
                   text(b.tone), position++});
    }
    // Each code sets either percent or amount and leaves the other at 0. The demo order that uses
    // this one takes 10 percent by its own constant, so the two have to change together.
    db.insert(QStringLiteral("INSERT INTO promo_codes (code, percent, amount, min_total, expires_at) VALUES (?, ?, ?, ?, ?)"),
              {QStringLiteral("SALE10"), 10, 0, 0, QStringLiteral("2099-12-31T23:59:59Z")});
    db.insert(QStringLiteral("INSERT INTO promo_codes (code, percent, amount, min_total, expires_at) VALUES (?, ?, ?, ?, ?)"),
              {QStringLiteral("WELCOME300"), 0, 300, 1500, QStringLiteral("2099-12-31T23:59:59Z")});
    // Its expiry has already passed, which gives the shop a code to show as expired.
    db.insert(QStringLiteral("INSERT INTO promo_codes (code, percent, amount, min_total, expires_at) VALUES (?, ?, ?, ?, ?)"),
              {QStringLiteral("SUMMER2020"), 15, 0, 0, QStringLiteral("2020-09-01T00:00:00Z")});
}

} // namespace

// Works both figures out again from the published reviews, so repeating the call does no harm.
// Ratings of 5, 4 and 4 give 4.3. The average over no rows is NULL, which COALESCE turns into 0.
// Call it after any change to a product's reviews.
void refreshRating(Db &db, qint64 productId)
{
    db.exec(QStringLiteral("UPDATE products SET "
                           "rating = COALESCE((SELECT ROUND(AVG(rating), 1) FROM reviews WHERE product_id = ? AND published = 1), 0), "
                           "reviews_count = (SELECT COUNT(*) FROM reviews WHERE product_id = ? AND published = 1) WHERE id = ?"),
            {productId, productId, productId});
}

// Has to run before seedAccounts, which looks up the pickup points and products written here. The
// writer lives only for this one statement, and its id maps go with it.
void seedCatalog(Shop &shop)
{
    seedShopData(shop.db);
    CatalogueWriter(shop).run();
}

} // namespace demo
