// Catalogue endpoints: home page, category tree, category listing with its
// filters and facets, the product page and search.
#include "formats.h"
#include "methods.h"
#include "photos.h"
#include "products.h"
#include "search.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Both the category listing and search cut their pages by this through pageOf, and it is echoed to
// the client as "per_page". The home rails have a separate cap of 12.
constexpr int pageSize = 24;

// The listing choices a shopper can send; anything unreadable is left out.
struct ListingQuery {
    // Holds a key from sorts(); readListingQuery replaces this default only on an exact match, so
    // later code can use it without checking again.
    QString sort = QStringLiteral("popular");
    std::optional<double> min;
    std::optional<double> max;
    bool inStock = false;
    bool onSale = false;
    bool hits = false;
    // A lower bound on the product's rating, inclusive: 4 keeps a product rated 4.0 and drops one
    // rated 3.9.
    std::optional<double> stars;
    // Ids of attribute values, not of attributes. categoryPage looks up which attribute each
    // belongs to before it can group them.
    QList<qint64> attrs;
    QList<qint64> brands;
    qint64 page = 1;
};

// One table serves two purposes: it is the list of accepted sort keys and, in this order, the
// "sorts" menu sent to the client. A key added here also needs a branch in sortProducts, otherwise
// it orders by popularity, which is how "popular" itself works. The table is built once and handed
// out by reference.
const QList<QPair<QString, QString>> &sorts()
{
    static const QList<QPair<QString, QString>> all = {
        {QStringLiteral("popular"), QStringLiteral("Популярные")},
        {QStringLiteral("price_asc"), QStringLiteral("Сначала дешевле")},
        {QStringLiteral("price_desc"), QStringLiteral("Сначала дороже")},
        {QStringLiteral("rating"), QStringLiteral("С высоким рейтингом")},
        {QStringLiteral("discount"), QStringLiteral("По размеру скидки")},
        {QStringLiteral("new"), QStringLiteral("Новинки")},
    };
    return all;
}

// Trims and ignores case, so " TRUE " and "1" switch the flag on, while "yes", an empty value or a
// missing parameter leave it off.
bool flagParam(const Request &r, const QString &key)
{
    const QString v = r.queryValue(key).value_or(QString()).trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true");
}

std::optional<double> numberParam(const Request &r, const QString &key)
{
    bool ok = false;
    const double v = r.queryValue(key).value_or(QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Keeps the order of first appearance and drops repeats: parts 7, 3, 7 give 7, 3. One part that
// does not parse is skipped without losing the others.
QList<qint64> idsParam(const Request &r, const QString &key)
{
    QList<qint64> ids;
    for (const QString &part : r.queryList(key)) {
        if (const auto id = parseWhole(part); id && !ids.contains(*id))
            ids << *id;
    }
    return ids;
}

// Anything outside 1 to 99999 becomes page 1 rather than an error. The lower bound keeps the start
// index in pageOf from going negative, and the upper one keeps it small: at most 99998 * 24.
qint64 pageParam(const Request &r)
{
    const auto page = parseWhole(r.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")));
    return page && *page >= 1 && *page < 100000 ? *page : 1;
}

ListingQuery readListingQuery(const Request &r)
{
    ListingQuery q;
    const QString sort = r.queryValue(QStringLiteral("sort")).value_or(QString());
    // The sort is taken from the table, not from the request, so an unknown or missing key leaves
    // "popular" in place, and the answer reports the order that was really used.
    for (const auto &[key, label] : sorts()) {
        if (key == sort)
            q.sort = key;
    }
    q.min = numberParam(r, QStringLiteral("min"));
    q.max = numberParam(r, QStringLiteral("max"));
    q.inStock = flagParam(r, QStringLiteral("stock"));
    q.onSale = flagParam(r, QStringLiteral("sale"));
    q.hits = flagParam(r, QStringLiteral("hit"));
    q.stars = numberParam(r, QStringLiteral("stars"));
    q.attrs = idsParam(r, QStringLiteral("attr"));
    q.brands = idsParam(r, QStringLiteral("brand"));
    q.page = pageParam(r);
    return q;
}

// Products an answer lists: pointers into the catalogue snapshot, which the
// answer holds until it is made.
using Picked = QList<const ProductSummary *>;

// Orders products: those that cannot be ordered go last whatever the sort.
void sortProducts(Picked &products, const QString &sort)
{
    // Each sort key is compared only when the two products differ in it; equal ones fall through
    // to popularity and then to the lower id. Two products priced 500 under "price_asc" are
    // therefore ordered by popularity. Ending on the id gives distinct products a fixed order, so
    // an item does not move between pages from one request to the next while the data stays the
    // same.
    std::stable_sort(products.begin(), products.end(), [&](const ProductSummary *x, const ProductSummary *y) {
        const ProductSummary &a = *x;
        const ProductSummary &b = *y;
        if (a.purchasable != b.purchasable)
            return a.purchasable;
        if (sort == QLatin1String("price_asc") && a.price != b.price)
            return a.price < b.price;
        if (sort == QLatin1String("price_desc") && a.price != b.price)
            return a.price > b.price;
        // The number of reviews breaks ties between equal ratings, so 4.8 from 200 reviews comes
        // before 4.8 from 3. Both fields are in the condition, because without the second one
        // equal ratings would go straight to popularity.
        if (sort == QLatin1String("rating") && (a.rating != b.rating || a.reviewsCount != b.reviewsCount))
            return a.rating != b.rating ? a.rating > b.rating : a.reviewsCount > b.reviewsCount;
        if (sort == QLatin1String("discount") && a.discount != b.discount)
            return a.discount > b.discount;
        if (sort == QLatin1String("new") && a.addedAt != b.addedAt)
            return a.addedAt > b.addedAt;
        if (a.popularity != b.popularity)
            return a.popularity > b.popularity;
        return a.id < b.id;
    });
}

// One page of products with the paging "meta".
Json pageOf(Shop &shop, const Picked &products, qint64 page, Json &meta)
{
    const qint64 total = products.size();
    // Division rounded up: 48 products give (48 + 23) / 24 = 2 pages and 49 give 3. An empty list
    // would give 0, so the maximum makes it one empty page.
    const qint64 lastPage = qMax<qint64>(1, (total + pageSize - 1) / pageSize);
    Json data = Json::array();
    // Page 3 of 49 products runs from index 48 up to min(49, 72), which is one card. A page past
    // the end starts beyond the total, so the loop does not run and the data is an empty array,
    // while "current_page" still echoes the requested number. Cards are built just for the slice
    // shown.
    for (qint64 i = (page - 1) * pageSize; i < qMin<qint64>(total, page * pageSize); ++i)
        data.push_back(cardJson(shop, *products[i]));
    meta = {{"current_page", page}, {"last_page", lastPage}, {"per_page", pageSize}, {"total", total}};
    return data;
}

// An attribute value joined with its attribute, so that filters and facets can go from a value id
// to its group, label and place without another query.
struct AttributeValue {
    qint64 attributeId;
    QString attribute;
    QString value;
    int position;
};

// Reads the whole table in one query, keyed by value id. Value ids that are not in the result are
// looked up with value(), which gives a zeroed entry with attribute id 0.
QHash<qint64, AttributeValue> attributeValues(Shop &shop)
{
    QHash<qint64, AttributeValue> out;
    for (const Row &r : shop.db.all(QStringLiteral("SELECT v.id, v.value, v.position, a.id AS attribute_id, a.name FROM attribute_values v "
                                                   "JOIN attributes a ON a.id = v.attribute_id")))
        out.insert(r.value("id").toLongLong(),
                   {r.value("attribute_id").toLongLong(), r.value("name").toString(), r.value("value").toString(), r.value("position").toInt()});
    return out;
}

Response categoryPage(Shop &shop, Context &c)
{
    const auto category = shop.db.one(QStringLiteral("SELECT * FROM categories WHERE slug = ?"), {c.param(QStringLiteral("slug"))});
    // The code below dereferences the row, so it relies on notFound leaving this function instead
    // of returning.
    if (!category)
        notFound(QStringLiteral("Раздел не найден."));
    const ListingQuery q = readListingQuery(c.request);
    // The listing covers the category together with its descendants, so a product filed under a
    // subcategory also appears in the parent.
    const QList<qint64> tree = subtreeIds(shop, category->value("id").toLongLong());

    // Keep this handle alive until the answer is built: all and shown hold bare pointers into its
    // products, and pageOf still reads through them near the end.
    const auto catalog = catalogSnapshot(shop);
    Picked all;
    for (const ProductSummary &p : catalog->products) {
        if (tree.contains(p.categoryId))
            all.append(&p);
    }
    const QHash<qint64, AttributeValue> values = attributeValues(shop);

    // Filters on the same attribute are alternatives; different attributes,
    // brands and the switches must all hold.
    QHash<qint64, QSet<qint64>> chosen;
    // Groups the chosen value ids by attribute. If 11 and 12 belong to attribute 3 and 20 to
    // attribute 5, the groups are 3: {11, 12} and 5: {20}, so a product needs 11 or 12, and also
    // 20. An id not in the table gets a group of its own under its negated id; it then has to be
    // matched like any other group instead of loosening a real one.
    for (qint64 id : q.attrs)
        chosen[values.contains(id) ? values.value(id).attributeId : -id].insert(id);
    const QSet<qint64> brands(q.brands.begin(), q.brands.end());
    // Holds the conditions that apply to the results and to the facet counts alike. The price and
    // star bounds are inclusive, and an absent bound or a switch that is off passes the product.
    auto passesBase = [&](const ProductSummary &p) {
        return (!q.min || p.price >= *q.min) && (!q.max || p.price <= *q.max) && (!q.inStock || p.available > 0)
            && (!q.onSale || p.discount > 0) && (!q.hits || p.hit) && (!q.stars || p.rating >= *q.stars);
    };
    // Needs one shared value id per chosen group, skipping the group named by except. Zero means
    // no group is skipped, so it must not be used as a real attribute id.
    auto passesAttrs = [&](const ProductSummary &p, qint64 except) {
        for (auto it = chosen.constBegin(); it != chosen.constEnd(); ++it) {
            if (it.key() != except && !p.valueIds.intersects(it.value()))
                return false;
        }
        return true;
    };
    auto passesBrands = [&](const ProductSummary &p) { return brands.isEmpty() || brands.contains(p.brandId); };

    Picked shown;
    QHash<qint64, int> brandCounts;
    QHash<qint64, int> valueCounts;
    QSet<qint64> presentValues;
    // One pass fills the facet counts and the results. Each facet is counted without its own
    // filter but with the others applied, so its numbers tell what the shopper would get by
    // choosing another option in it.
    for (const ProductSummary *listed : std::as_const(all)) {
        const ProductSummary &p = *listed;
        // Collected before any filter is tested, so the set of attributes offered depends on the
        // section and not on the current choices.
        presentValues.unite(p.valueIds);
        if (!passesBase(p))
            continue;
        // Tested ahead of the brand filter on purpose: with one brand chosen, the others still get
        // the counts they would have if picked instead.
        if (passesAttrs(p, 0))
            ++brandCounts[p.brandId];
        if (passesBrands(p)) {
            for (qint64 v : p.valueIds) {
                // The value's own attribute is left out of the test. With red chosen, blue is
                // counted among products of any colour, but a chosen size still applies. Without
                // the exception, alternatives to red would count just the products that are also
                // red.
                if (passesAttrs(p, values.value(v).attributeId))
                    ++valueCounts[v];
            }
            if (passesAttrs(p, 0))
                shown.append(listed);
        }
    }
    sortProducts(shown, q.sort);

    // Facets: every attribute with at least two values here, values in table order.
    QMap<qint64, QList<qint64>> byAttribute;
    for (qint64 v : presentValues)
        byAttribute[values.value(v).attributeId].append(v);
    Json facets = Json::array();
    // The map is ordered by key, so facets come out by ascending attribute id and keep their
    // places between requests, although presentValues has no order of its own.
    for (auto it = byAttribute.begin(); it != byAttribute.end(); ++it) {
        QList<qint64> list = it.value();
        // A single value offers no choice, so its attribute is hidden, unless the shopper has
        // already filtered on it: the facet must then stay so the filter can be removed.
        if (list.size() < 2 && !chosen.contains(it.key()))
            continue;
        std::sort(list.begin(), list.end(), [&](qint64 a, qint64 b) {
            const AttributeValue &x = values[a];
            const AttributeValue &y = values[b];
            return x.position != y.position ? x.position < y.position : x.value < y.value;
        });
        Json items = Json::array();
        for (qint64 v : list) {
            // Options that would give nothing are dropped, but a chosen one stays even at a count
            // of 0, so that it can be switched off. The brand list below follows the same rule.
            if (valueCounts.value(v) > 0 || q.attrs.contains(v))
                items.push_back({{"id", v}, {"value", utf8(values.value(v).value)}, {"count", valueCounts.value(v)}});
        }
        facets.push_back({{"attribute", {{"id", it.key()}, {"name", utf8(values.value(list.front()).attribute)}}}, {"values", items}});
    }
    Json brandFacets = Json::array();
    for (const Row &b : shop.db.all(QStringLiteral("SELECT id, name FROM brands ORDER BY name"))) {
        const qint64 id = b.value("id").toLongLong();
        if (brandCounts.value(id) > 0 || brands.contains(id))
            brandFacets.push_back({{"id", id}, {"name", utf8(b.value("name").toString())}, {"count", brandCounts.value(id)}});
    }
    // The range spans the whole section before filtering, so the slider's ends do not shrink as
    // the shopper moves it. Rounding goes outwards to keep the extreme products inside: 99.5 and
    // 1200.2 give 99 and 1201. An empty section gives an empty object.
    Json price = Json::object();
    if (!all.isEmpty()) {
        double lo = all.front()->price, hi = all.front()->price;
        for (const ProductSummary *p : std::as_const(all)) {
            lo = std::min(lo, p->price);
            hi = std::max(hi, p->price);
        }
        price = {{"lo", qint64(std::floor(lo))}, {"hi", qint64(std::ceil(hi))}};
    }
    Json sortList = Json::array();
    for (const auto &[key, label] : sorts())
        sortList.push_back({{"key", utf8(key)}, {"label", utf8(label)}});

    const Json path = categoryPath(shop, category->value("id").toLongLong());
    // The path's first element supplies the slug of the category sent as "branch", next to the
    // requested one sent as "category".
    const auto root = shop.db.one(QStringLiteral("SELECT * FROM categories WHERE slug = ?"), {qstr(path.front()["slug"].get<std::string>())});
    Json meta;
    Json data = pageOf(shop, shown, q.page, meta);
    return Response::json({{"data", data},
                           {"meta", meta},
                           {"category", categoryJson(shop, *category, 2)},
                           {"path", path},
                           {"branch", categoryJson(shop, *root, 2)},
                           {"facets", facets},
                           {"brands", brandFacets},
                           {"price", price},
                           {"sorts", sortList},
                           {"sort", utf8(q.sort)}});
}

Json bannerJson(Shop &shop, const Row &b)
{
    // Passes an empty string through as it is and turns just a database null into JSON null,
    // unlike optionalText further down, which makes both null. The link is treated separately: an
    // empty path gives null rather than the bare site address.
    auto text = [](const QVariant &v) { return v.isNull() ? Json(nullptr) : Json(utf8(v.toString())); };
    const QString path = b.value("cta_path").toString();
    return {{"title", text(b.value("title"))},
            {"subtitle", text(b.value("subtitle"))},
            {"badge", text(b.value("badge"))},
            {"emoji", text(b.value("emoji"))},
            {"cta_label", text(b.value("cta_label"))},
            {"cta_url", path.isEmpty() ? Json(nullptr) : Json(utf8(shop.site(path)))},
            {"theme", text(b.value("theme"))},
            {"text_tone", text(b.value("text_tone"))},
            {"image_url", nullptr},
            {"mobile_image_url", nullptr}};
}

Response home(Shop &shop)
{
    Json hero = Json::array(), mid = Json::array();
    // Any place other than "hero" lands in the middle group, so a banner with a new place value
    // shows up there. Both groups keep the position order of the query.
    for (const Row &b : shop.db.all(QStringLiteral("SELECT * FROM banners ORDER BY position")))
        (b.value("place").toString() == QLatin1String("hero") ? hero : mid).push_back(bannerJson(shop, b));

    const auto catalog = catalogSnapshot(shop);
    // Builds one rail: keep picks the candidates, sortProducts orders them, and the first 12
    // become cards. Fewer matches give a shorter rail. Rails are built independently, so a product
    // that is both a hit and discounted can appear in two.
    auto rail = [&](const QString &title, const QString &subtitle, auto keep, const QString &sort) {
        Picked picked;
        for (const ProductSummary &p : catalog->products) {
            if (p.purchasable && keep(p))
                picked.append(&p);
        }
        sortProducts(picked, sort);
        Json products = Json::array();
        for (qsizetype i = 0; i < qMin<qsizetype>(12, picked.size()); ++i)
            products.push_back(cardJson(shop, *picked[i]));
        return Json{{"title", utf8(title)}, {"subtitle", utf8(subtitle)}, {"products", products}};
    };
    Json rails = Json::array();
    rails.push_back(rail(QStringLiteral("Хиты продаж"), QStringLiteral("Их берут чаще всего"), [](const ProductSummary &p) { return p.hit; },
                         QStringLiteral("popular")));
    rails.push_back(rail(QStringLiteral("Скидки недели"), QStringLiteral("Успейте до воскресенья"),
                         [](const ProductSummary &p) { return p.discount > 0; }, QStringLiteral("discount")));
    // Each purchasable product is a candidate here; what makes the rail new is the sort by addedAt
    // followed by the cut at 12.
    rails.push_back(rail(QStringLiteral("Новинки"), QStringLiteral("Только что на полках"), [](const ProductSummary &) { return true; },
                         QStringLiteral("new")));

    const Json features = Json::array({
        {{"title", "Доставка завтра"}, {"text", "Курьером бесплатно от 5 000 ₽"}, {"icon", "truck"}},
        {{"title", "Пункты выдачи"}, {"text", "Рядом с домом и у метро"}, {"icon", "pin"}},
        {{"title", "Возврат 14 дней"}, {"text", "Без вопросов и очередей"}, {"icon", "shield"}},
        {{"title", "Баллы за покупки"}, {"text", "Оплачивайте ими до 30 %"}, {"icon", "star"}},
    });
    return Response::json({{"hero", hero},
                           {"mid", mid},
                           {"rails", rails},
                           {"features", features},
                           {"categories", categoryTree(shop)},
                           {"store", {{"name", "Демо-лавка"}}}});
}

// Days until a product can be collected in one of the shop's own stores: none
// when it cannot be.
std::optional<int> pickupDays(const ProductSummary &p, qint64 pointId)
{
    // The wait is computed from the ids, so the same product and store give the same answer each
    // time. For product 7, store 2 gives 9 % 3 = 0 and so 0 days; store 3 gives a sum of 10 and 1
    // day; store 4 gives a sum of 11 and 2 days.
    if (p.available > 0)
        return (p.id + pointId) % 3 == 0 ? 0 : 1 + int((p.id + pointId) % 2);
    // Out of stock but still orderable: the backorder time plus one day, so 5 backorder days
    // become 6.
    if (p.purchasable)
        return p.backorderDays + 1;
    return std::nullopt;
}

Json optionalText(const QVariant &v) { return v.isNull() || v.toString().isEmpty() ? Json(nullptr) : Json(utf8(v.toString())); }

Response product(Shop &shop, Context &c)
{
    // The left join keeps products that have no brand, and the alias keeps the brand's name from
    // clashing with the product's own name in p.*.
    const auto row = shop.db.one(QStringLiteral("SELECT p.*, b.name AS brand_name FROM products p LEFT JOIN brands b ON b.id = p.brand_id "
                                                "WHERE p.slug = ?"), {c.param(QStringLiteral("slug"))});
    if (!row)
        notFound(QStringLiteral("Товар не найден."));
    const qint64 id = row->value("id").toLongLong();
    const bool madeToOrder = row->value("made_to_order").toBool();
    const ProductSummary summary = loadSummaries(shop, {id}).front();
    // Starts from the same card the listings use and adds the page's details to it. Assigning a
    // key the card already has replaces the card's value.
    Json out = cardJson(shop, summary);
    out["description"] = optionalText(row->value("description"));
    out["brand"] = row->value("brand_id").isNull() ? Json(nullptr)
                                                   : Json{{"id", row->value("brand_id").toLongLong()}, {"name", utf8(row->value("brand_name").toString())}};
    out["categories"] = categoryPath(shop, row->value("category_id").toLongLong());
    out["photos"] = photosJson(shop, id);

    Json variants = Json::array();
    // Gathers the attributes by which the variants differ while the variants are read. The hash
    // has no order, so the list records the order of first appearance, which "variant_specs" then
    // follows.
    QList<QString> axisOrder;
    QHash<QString, QStringList> axisValues;
    for (const Row &v : shop.db.all(QStringLiteral("SELECT * FROM variants WHERE product_id = ? ORDER BY position, id"), {id})) {
        Json valueRefs = Json::array();
        for (const Row &av : shop.db.all(QStringLiteral("SELECT a.id AS attribute_id, a.name AS attribute, x.id AS value_id, x.value "
                                                        "FROM variant_values vv JOIN attribute_values x ON x.id = vv.value_id "
                                                        "JOIN attributes a ON a.id = x.attribute_id WHERE vv.variant_id = ? ORDER BY vv.position"),
                                         {v.value("id")})) {
            valueRefs.push_back({{"attribute_id", av.value("attribute_id").toLongLong()},
                                 {"attribute", utf8(av.value("attribute").toString())},
                                 {"value_id", av.value("value_id").toLongLong()},
                                 {"value", utf8(av.value("value").toString())}});
            const QString axis = av.value("attribute").toString();
            if (!axisOrder.contains(axis))
                axisOrder << axis;
            if (!axisValues[axis].contains(av.value("value").toString()))
                axisValues[axis] << av.value("value").toString();
        }
        const int stock = v.value("stock").toInt();
        variants.push_back({{"id", v.value("id").toLongLong()},
                            {"sku", utf8(v.value("sku").toString())},
                            {"label", optionalText(v.value("label"))},
                            {"price", v.value("price").toDouble()},
                            {"old_price", v.value("old_price").isNull() ? Json(nullptr) : Json(v.value("old_price").toDouble())},
                            {"available", stock},
                            {"purchasable", stock > 0 || madeToOrder},
                            {"values", valueRefs}});
    }
    out["variants"] = variants;

    Json specs = Json::array();
    // Maps a spec's name to its index in the array, so rows that share a name merge into one entry
    // even when they are not adjacent. Rows Colour: red, Size: M, Colour: blue give Colour with
    // two values, then Size. Indexes stay valid as the array grows, which references to its
    // elements would not.
    QHash<QString, size_t> specIndex;
    for (const Row &s : shop.db.all(QStringLiteral("SELECT name, value FROM product_specs WHERE product_id = ? ORDER BY id"), {id})) {
        const QString name = s.value("name").toString();
        if (!specIndex.contains(name)) {
            specIndex.insert(name, specs.size());
            specs.push_back({{"name", utf8(name)}, {"values", Json::array()}});
        }
        specs[specIndex.value(name)]["values"].push_back(utf8(s.value("value").toString()));
    }
    out["specs"] = specs;
    Json variantSpecs = Json::array();
    for (const QString &axis : axisOrder) {
        Json list = Json::array();
        for (const QString &v : axisValues.value(axis))
            list.push_back(utf8(v));
        variantSpecs.push_back({{"name", utf8(axis)}, {"values", list}});
    }
    out["variant_specs"] = variantSpecs;
    out["unit"] = optionalText(row->value("unit"));
    out["weight_label"] = optionalText(row->value("weight_label"));
    out["dimensions_label"] = optionalText(row->value("dimensions_label"));

    Json delivery = Json::array();
    for (const DeliveryMethod &m : deliveryMethods())
        delivery.push_back(methodJson(m));
    out["delivery_methods"] = delivery;
    Json stores = Json::array();
    for (const Row &p : shop.db.all(QStringLiteral("SELECT * FROM pickup_points WHERE own_shop = 1 ORDER BY id"))) {
        // Every own store is listed, and null days mean the product cannot be collected there.
        const auto days = pickupDays(summary, p.value("id").toLongLong());
        stores.push_back({{"point", {{"id", p.value("id").toLongLong()},
                                     {"name", utf8(p.value("name").toString())},
                                     {"city", utf8(p.value("city").toString())},
                                     {"address", utf8(p.value("address").toString())},
                                     {"hours", utf8(p.value("hours").toString())}}},
                          {"days", days ? Json(*days) : Json(nullptr)}});
    }
    out["store_pickup"] = stores;

    auto linked = [&](const QString &kind) {
        QList<qint64> ids;
        for (const Row &r : shop.db.all(QStringLiteral("SELECT other_id FROM related_products WHERE product_id = ? AND kind = ? ORDER BY position"),
                                        {id, kind}))
            ids << r.value("other_id").toLongLong();
        return cardsJson(shop, ids);
    };
    out["related"] = linked(QStringLiteral("related"));
    out["bought_with"] = linked(QStringLiteral("bought_with"));

    Json reviews = Json::array();
    // The id breaks ties between equal timestamps, so the newest 30 published reviews are picked
    // the same way each time.
    for (const Row &r : shop.db.all(QStringLiteral("SELECT * FROM reviews WHERE product_id = ? AND published = 1 ORDER BY created_at DESC, id DESC LIMIT 30"),
                                    {id})) {
        reviews.push_back({{"id", r.value("id").toLongLong()},
                           {"rating", r.value("rating").toInt()},
                           {"author_name", optionalText(r.value("author_name"))},
                           {"body", optionalText(r.value("body"))},
                           {"advantages", optionalText(r.value("advantages"))},
                           {"disadvantages", optionalText(r.value("disadvantages"))},
                           {"is_verified", r.value("is_verified").toBool()},
                           {"seller_reply", optionalText(r.value("seller_reply"))},
                           {"created_at", utf8(r.value("created_at").toString())}});
    }
    out["reviews"] = reviews;
    Json questions = Json::array();
    for (const Row &q : shop.db.all(QStringLiteral("SELECT * FROM questions WHERE product_id = ? AND published = 1 ORDER BY created_at DESC, id DESC"),
                                    {id})) {
        questions.push_back({{"id", q.value("id").toLongLong()},
                             {"author_name", optionalText(q.value("author_name"))},
                             {"body", utf8(q.value("body").toString())},
                             {"answer", optionalText(q.value("answer"))},
                             {"created_at", utf8(q.value("created_at").toString())}});
    }
    out["questions"] = questions;
    Json documents = Json::array();
    for (const Row &d : shop.db.all(QStringLiteral("SELECT name, path FROM documents WHERE product_id = ? ORDER BY id"), {id}))
        documents.push_back({{"name", utf8(d.value("name").toString())}, {"url", utf8(shop.site(d.value("path").toString()))}});
    out["documents"] = documents;
    return Response::json({{"data", out}});
}

// Products every one of whose search words begins some word of theirs.
Picked matching(const QList<ProductSummary> &all, const QStringList &words)
{
    Picked out;
    // Without this check an empty word list would satisfy the test below for each product and
    // return the whole catalogue.
    if (words.isEmpty())
        return out;
    for (const ProductSummary &p : all) {
        bool every = true;
        // Words are matched as prefixes in any order: "red sho" finds a product with the words
        // "shoes" and "red", but "hoes" does not. The pointers returned lead into the list passed
        // in, so that list must outlive them.
        for (const QString &w : words) {
            bool found = false;
            for (const QString &own : p.words) {
                if (own.startsWith(w)) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                every = false;
                break;
            }
        }
        if (every)
            out.append(&p);
    }
    return out;
}

// Relevance: words found in the name count most, then popularity.
void rankResults(Picked &results, const QStringList &words)
{
    // Counts the query words that begin some word of the name, each at most once: for "red shoe",
    // a name with both scores 2, and a product that has "red" elsewhere in its words scores 1. The
    // score ranks products within the orderable and non-orderable groups, not across them.
    auto score = [&](const ProductSummary &p) {
        int s = 0;
        for (const QString &w : words) {
            for (const QString &own : p.nameWords) {
                if (own.startsWith(w)) {
                    ++s;
                    break;
                }
            }
        }
        return s;
    };
    std::stable_sort(results.begin(), results.end(), [&](const ProductSummary *x, const ProductSummary *y) {
        const ProductSummary &a = *x;
        const ProductSummary &b = *y;
        if (a.purchasable != b.purchasable)
            return a.purchasable;
        const int sa = score(a), sb = score(b);
        if (sa != sb)
            return sa > sb;
        if (a.popularity != b.popularity)
            return a.popularity > b.popularity;
        return a.id < b.id;
    });
}

Json matchingCategories(Shop &shop, const QStringList &words)
{
    Json out = Json::array();
    if (words.isEmpty())
        return out;
    // The condition sorts as 0 for categories without a parent and 1 for the rest, so top-level
    // ones come first and are favoured by the limit of 6 below.
    for (const Row &c : shop.db.all(QStringLiteral("SELECT id, slug, name, emoji FROM categories ORDER BY parent_id IS NOT NULL, id"))) {
        const QStringList own = searchWords(c.value("name").toString());
        bool every = true;
        for (const QString &w : words) {
            if (std::none_of(own.begin(), own.end(), [&](const QString &o) { return o.startsWith(w); }))
                every = false;
        }
        if (every && out.size() < 6) {
            out.push_back({{"id", c.value("id").toLongLong()},
                           {"slug", utf8(c.value("slug").toString())},
                           {"name", utf8(c.value("name").toString())},
                           {"emoji", utf8(c.value("emoji").toString())}});
        }
    }
    return out;
}

Response search(Shop &shop, Context &c)
{
    const QString typed = c.request.queryValue(QStringLiteral("q")).value_or(QString()).simplified().left(200);
    const bool exact = flagParam(c.request, QStringLiteral("exact"));
    const qint64 page = pageParam(c.request);
    const auto catalog = catalogSnapshot(shop);
    const QList<ProductSummary> &all = catalog->products;

    QString query = typed;
    QStringList words = searchWords(typed);
    // A single character is too short for a product search, but it is still compared with category
    // names below.
    Picked results = typed.size() >= 2 ? matching(all, words) : Picked();
    Json fixedFrom = nullptr, fixedReason = nullptr;
    Json categories = matchingCategories(shop, words);

    // Correction is tried just when neither products nor categories matched, so a query that finds
    // something is left as typed. The "exact" flag turns it off and lets the client search for the
    // literal text.
    if (!exact && typed.size() >= 2 && results.isEmpty() && categories.empty()) {
        const Vocabulary &vocabulary = catalog->vocabulary;
        // Try the other layout first, then typos, then typos in the other layout.
        QList<QPair<QString, QString>> attempts;
        const QString switched = switchLayout(typed);
        if (switched != typed)
            attempts.append({switched, QStringLiteral("layout")});
        if (const auto fixed = correctTypos(typed, vocabulary))
            attempts.append({*fixed, QStringLiteral("typo")});
        if (switched != typed) {
            if (const auto fixed = correctTypos(switched, vocabulary))
                attempts.append({*fixed, QStringLiteral("layout")});
        }
        // The first attempt that finds products or categories wins, so the order of the list is
        // its priority. The words are replaced together with the results, because rankResults must
        // score against the query that found them. If no attempt succeeds, the typed query stays
        // and both "fixed" fields remain null.
        for (const auto &[candidate, reason] : attempts) {
            const QStringList candidateWords = searchWords(candidate);
            Picked found = matching(all, candidateWords);
            Json candidateCategories = matchingCategories(shop, candidateWords);
            if (found.isEmpty() && candidateCategories.empty())
                continue;
            query = candidate;
            words = candidateWords;
            results = found;
            categories = candidateCategories;
            fixedFrom = utf8(typed);
            fixedReason = utf8(reason);
            break;
        }
    }
    // Ranking has to come before paging, since pageOf slices the list in the order it is given.
    rankResults(results, words);
    Json meta;
    Json data = pageOf(shop, results, page, meta);
    return Response::json({{"data", data},
                           {"meta", meta},
                           {"query", utf8(query)},
                           {"fixed_from", fixedFrom},
                           {"fixed_reason", fixedReason},
                           {"categories", categories}});
}

} // namespace

// The handlers capture shop by reference, so it must outlive the router that keeps them.
void addCatalogRoutes(Router &router, Shop &shop)
{
    router.add("GET", QStringLiteral("catalog/home"), Access::Public, [&shop](Context &) { return home(shop); });
    router.add("GET", QStringLiteral("catalog/categories"), Access::Public,
               [&shop](Context &) { return Response::json({{"data", categoryTree(shop)}}); });
    router.add("GET", QStringLiteral("catalog/categories/:slug"), Access::Public, [&shop](Context &c) { return categoryPage(shop, c); });
    router.add("GET", QStringLiteral("catalog/products/:slug"), Access::Public, [&shop](Context &c) { return product(shop, c); });
    router.add("GET", QStringLiteral("catalog/search"), Access::Public, [&shop](Context &c) { return search(shop, c); });
}

} // namespace demo
