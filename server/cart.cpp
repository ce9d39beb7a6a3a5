// Cart and favourites of a signed-in shopper, with the merge of what a guest
// collected before signing in.
#include "cart.h"

#include "formats.h"
#include "photos.h"
#include "products.h"

namespace demo {

namespace {

constexpr int madeToOrderLimit = 20;
constexpr int lineLimit = 99;

// Stock of 3 allows 3 and stock of 150 allows 99. Goods made to order allow 20 whatever the stock
// is, so 0 and 50 in stock give the same limit.
int maxQuantity(int stock, bool madeToOrder) { return madeToOrder ? madeToOrderLimit : qMin(stock, lineLimit); }

// What the cart needs to know about a variant: its own stock and the flag of its product. With no
// stock and no making to order the limit is 0 and it can't be bought.
struct VariantInfo {
    int stock;
    bool madeToOrder;
    int limit() const { return maxQuantity(stock, madeToOrder); }
    bool purchasable() const { return stock > 0 || madeToOrder; }
};

// Gives nullopt for an id that names no variant; setQuantity answers that with an error, merge
// skips the line.
std::optional<VariantInfo> variantInfo(Shop &shop, qint64 variantId)
{
    const auto v = shop.db.one(QStringLiteral("SELECT v.stock, p.made_to_order FROM variants v JOIN products p ON p.id = v.product_id WHERE v.id = ?"),
                               {variantId});
    if (!v)
        return std::nullopt;
    return VariantInfo{v->value("stock").toInt(), v->value("made_to_order").toBool()};
}

// Reads the cart again after a change, so the client gets current lines, limits and total and can
// replace its copy.
Response cartAnswer(Shop &shop, qint64 userId) { return Response::json({{"data", cartJson(shop, cartLines(shop, userId))}}); }

// The quantity in the body is the new amount and not a difference, so repeating a request changes
// nothing further.
Response setQuantity(Shop &shop, Context &c)
{
    const qint64 variantId = c.id(QStringLiteral("variant"));
    const auto info = variantInfo(shop, variantId);
    if (!info)
        notFound(QStringLiteral("Товар не найден."));
    const auto quantity = intField(c.body(), "quantity");
    Validation v;
    // Zero passes on purpose; it means removing the line.
    if (!quantity || *quantity < 0)
        v.add(QStringLiteral("quantity"), QStringLiteral("Укажите количество."));
    v.check();
    // Handled before the stock tests, so a line can be removed even when the product has sold out.
    if (*quantity == 0) {
        shop.db.exec(QStringLiteral("DELETE FROM cart_items WHERE user_id = ? AND variant_id = ?"), {c.me().id, variantId});
        return cartAnswer(shop, c.me().id);
    }
    // A variant that has sold out can't be added, but a line already in the cart may still be
    // changed within the limits below.
    const bool inCart = shop.db.one(QStringLiteral("SELECT id FROM cart_items WHERE user_id = ? AND variant_id = ?"), {c.me().id, variantId}).has_value();
    if (!info->purchasable() && !inCart)
        fail(422, QStringLiteral("Этого товара сейчас нет в наличии."));
    // A quantity of 1 is let through even when the limit is 0, so a sold-out line of 4 can be
    // lowered to 1, while 2 is refused as out of stock. A new line is not affected, as it must be
    // purchasable and then has a limit of at least 1. With 3 in stock, asking for 5 names 3 as the
    // most.
    if (*quantity > info->limit() && *quantity > 1) {
        Validation limit;
        limit.add(QStringLiteral("quantity"), info->limit() > 0 ? QStringLiteral("Можно заказать не больше %1 шт.").arg(info->limit())
                                                                : QStringLiteral("Этого товара сейчас нет в наличии."));
        limit.check();
    }
    // Inserts the line or overwrites its quantity in one statement. The conflict clause needs a
    // unique index on user and variant.
    shop.db.exec(QStringLiteral("INSERT INTO cart_items (user_id, variant_id, quantity) VALUES (?, ?, ?) "
                                "ON CONFLICT(user_id, variant_id) DO UPDATE SET quantity = excluded.quantity"),
                 {c.me().id, variantId, *quantity});
    return cartAnswer(shop, c.me().id);
}

// Adds the guest's lines to the account cart: quantities add up, capped by
// what can be ordered; lines that name no orderable variant are dropped.
Response merge(Shop &shop, Context &c)
{
    const Json &body = c.body();
    const auto items = body.find("items");
    // The loop below dereferences items, so it relies on check() not returning once an error has
    // been added.
    if (items == body.end() || !items->is_array()) {
        Validation v;
        v.add(QStringLiteral("items"), QStringLiteral("Передайте список товаров."));
        v.check();
    }
    // The guest's lines are written in one transaction, committed after the last of them and
    // before the answer reads the cart.
    Transaction t(shop.db);
    for (const Json &item : *items) {
        const auto variantId = intField(item, "variant_id");
        const auto quantity = intField(item, "quantity");
        // An unusable line is skipped without an error, so one bad entry doesn't cost the shopper
        // the rest of the cart.
        if (!variantId || !quantity || *quantity < 1)
            continue;
        const auto info = variantInfo(shop, *variantId);
        if (!info || !info->purchasable())
            continue;
        // Read anew for each item, so a variant listed twice adds up over both. A null result
        // turns into 0, which suits a variant that isn't in the cart yet.
        const int current = shop.db.scalar(QStringLiteral("SELECT quantity FROM cart_items WHERE user_id = ? AND variant_id = ?"),
                                           {c.me().id, *variantId}).toInt();
        // 2 in the cart and 3 from the guest with 4 in stock give 4. Unlike setQuantity, this cuts
        // the amount silently. It can also lower a line: 6 in the cart and 1 more become 4 if
        // stock has fallen to 4.
        const qint64 wanted = qMin<qint64>(current + *quantity, info->limit());
        shop.db.exec(QStringLiteral("INSERT INTO cart_items (user_id, variant_id, quantity) VALUES (?, ?, ?) "
                                    "ON CONFLICT(user_id, variant_id) DO UPDATE SET quantity = excluded.quantity"),
                     {c.me().id, *variantId, wanted});
    }
    t.commit();
    return cartAnswer(shop, c.me().id);
}

// Returns the bare ids beside the full cards, both built from one list with the latest addition
// first. rowid decides between entries with the same added_at.
Json favoritesJson(Shop &shop, qint64 userId)
{
    QList<qint64> ids;
    for (const Row &r : shop.db.all(QStringLiteral("SELECT product_id FROM favorites WHERE user_id = ? ORDER BY added_at DESC, rowid DESC"), {userId}))
        ids << r.value("product_id").toLongLong();
    Json idList = Json::array();
    for (qint64 id : ids)
        idList.push_back(id);
    return {{"ids", idList}, {"data", cardsJson(shop, ids)}};
}

Response mergeFavorites(Shop &shop, Context &c)
{
    const Json &body = c.body();
    const auto ids = body.find("product_ids");
    if (ids == body.end() || !ids->is_array()) {
        Validation v;
        v.add(QStringLiteral("product_ids"), QStringLiteral("Передайте список товаров."));
        v.check();
    }
    Transaction t(shop.db);
    for (const Json &id : *ids) {
        // Other JSON types are skipped, since get<qint64>() throws on a string, for example.
        if (!id.is_number_integer())
            continue;
        // Selecting from products makes an unknown id insert nothing. OR IGNORE leaves an existing
        // favourite alone, so it keeps its first added_at and its place in the list.
        shop.db.exec(QStringLiteral("INSERT OR IGNORE INTO favorites (user_id, product_id, added_at) SELECT ?, id, ? FROM products WHERE id = ?"),
                     {c.me().id, nowIso(), id.get<qint64>()});
    }
    t.commit();
    return Response::json(favoritesJson(shop, c.me().id));
}

Response toggleFavorite(Shop &shop, Context &c)
{
    const qint64 productId = c.id(QStringLiteral("product"));
    if (!shop.db.one(QStringLiteral("SELECT id FROM products WHERE id = ?"), {productId}))
        notFound(QStringLiteral("Товар не найден."));
    // The number of deleted rows tells whether the product was a favourite, so no separate query
    // is needed. The answer reports the new state, the opposite of was.
    const bool was = shop.db.exec(QStringLiteral("DELETE FROM favorites WHERE user_id = ? AND product_id = ?"), {c.me().id, productId}) > 0;
    if (!was)
        shop.db.insert(QStringLiteral("INSERT INTO favorites (user_id, product_id, added_at) VALUES (?, ?, ?)"), {c.me().id, productId, nowIso()});
    return Response::json({{"favorite", !was}});
}

} // namespace

// Price, name and stock are read from the catalogue each time, as the cart row holds just variant
// and quantity. Inner joins drop a line whose variant or product is gone. Ordering by the line's
// id keeps a line in place when its quantity changes, because the upsert updates the existing row.
QList<CartLine> cartLines(Shop &shop, qint64 userId)
{
    QList<CartLine> lines;
    for (const Row &r : shop.db.all(QStringLiteral(
             "SELECT c.id AS line_id, c.quantity, v.id AS variant_id, v.label, v.price, v.stock, p.id AS product_id, p.name, p.slug, "
             "p.emoji, p.photo_url, p.made_to_order FROM cart_items c JOIN variants v ON v.id = c.variant_id "
             "JOIN products p ON p.id = v.product_id WHERE c.user_id = ? ORDER BY c.id"),
             {userId})) {
        CartLine l;
        l.lineId = r.value("line_id").toLongLong();
        l.variantId = r.value("variant_id").toLongLong();
        l.productId = r.value("product_id").toLongLong();
        // The stored quantity is passed on as it is. It can exceed maxQuantity when stock has
        // fallen since, and the client can see that from the two numbers.
        l.quantity = r.value("quantity").toInt();
        l.price = r.value("price").toDouble();
        l.name = r.value("name").toString();
        l.slug = r.value("slug").toString();
        l.emoji = r.value("emoji").toString();
        l.photoUrl = r.value("photo_url").toString();
        l.variantLabel = r.value("label").toString();
        l.available = r.value("stock").toInt();
        const bool madeToOrder = r.value("made_to_order").toBool();
        // The same rules as in VariantInfo, so what the cart shows agrees with what setQuantity
        // accepts; a change to one belongs in the other too.
        l.purchasable = l.available > 0 || madeToOrder;
        l.maxQuantity = maxQuantity(l.available, madeToOrder);
        lines.append(l);
    }
    return lines;
}

// kopecks() is applied once, to the finished sum and not to each line. Lines that can't be bought
// at the moment are included.
double cartTotal(const QList<CartLine> &lines)
{
    double total = 0;
    for (const CartLine &l : lines)
        total += l.price * l.quantity;
    return kopecks(total);
}

Json cartJson(const Shop &shop, const QList<CartLine> &lines)
{
    auto optional = [](const QString &s) { return s.isEmpty() ? Json(nullptr) : Json(utf8(s)); };
    Json items = Json::array();
    // Counts pieces and not lines: quantities 2 and 3 give 5.
    int count = 0;
    for (const CartLine &l : lines) {
        items.push_back({{"id", l.lineId},
                         {"variant_id", l.variantId},
                         {"product_id", l.productId},
                         {"quantity", l.quantity},
                         {"price", l.price},
                         {"name", utf8(l.name)},
                         {"slug", utf8(l.slug)},
                         {"emoji", optional(l.emoji)},
                         {"photo_url", optional(mediaUrl(shop, l.photoUrl))},
                         {"variant_label", optional(l.variantLabel)},
                         {"available", l.available},
                         {"purchasable", l.purchasable},
                         {"max_quantity", l.maxQuantity}});
        count += l.quantity;
    }
    return {{"items", items}, {"total", cartTotal(lines)}, {"count", count}};
}

// The handlers hold shop by reference, so it has to live as long as the router.
void addCartRoutes(Router &router, Shop &shop)
{
    router.add("GET", QStringLiteral("cart"), Access::Account, [&shop](Context &c) { return cartAnswer(shop, c.me().id); });
    router.add("DELETE", QStringLiteral("cart"), Access::Account, [&shop](Context &c) {
        shop.db.exec(QStringLiteral("DELETE FROM cart_items WHERE user_id = ?"), {c.me().id});
        return cartAnswer(shop, c.me().id);
    });
    router.add("POST", QStringLiteral("cart/merge"), Access::Account, [&shop](Context &c) { return merge(shop, c); });
    router.add("PUT", QStringLiteral("cart/items/#variant"), Access::Account, [&shop](Context &c) { return setQuantity(shop, c); });
    router.add("DELETE", QStringLiteral("cart/items/#variant"), Access::Account, [&shop](Context &c) {
        // The variant isn't looked up first, so removing one that isn't in the cart simply returns
        // the cart as it stands.
        shop.db.exec(QStringLiteral("DELETE FROM cart_items WHERE user_id = ? AND variant_id = ?"), {c.me().id, c.id(QStringLiteral("variant"))});
        return cartAnswer(shop, c.me().id);
    });
    router.add("GET", QStringLiteral("favorites"), Access::Account,
               [&shop](Context &c) { return Response::json(favoritesJson(shop, c.me().id)); });
    router.add("POST", QStringLiteral("favorites/merge"), Access::Account, [&shop](Context &c) { return mergeFavorites(shop, c); });
    router.add("POST", QStringLiteral("favorites/#product/toggle"), Access::Account, [&shop](Context &c) { return toggleFavorite(shop, c); });
}

} // namespace demo
