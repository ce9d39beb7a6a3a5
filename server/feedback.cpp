// Reviews and questions about a product, written by signed-in shoppers and
// published after the shop has checked them.
#include "formats.h"
#include "shop.h"

namespace demo {

namespace {

// Counted on the trimmed text, so padding with spaces does not help to reach it.
constexpr int minText = 10;

// notFound() throws, so the dereference at the end is reached only with a row in hand.
Row productBySlug(Shop &shop, const QString &slug)
{
    const auto p = shop.db.one(QStringLiteral("SELECT id, name FROM products WHERE slug = ?"), {slug});
    if (!p)
        notFound(QStringLiteral("Товар не найден."));
    return *p;
}

// Missing, null and blank fields all become none, which review() stores as NULL instead of an
// empty text.
std::optional<QString> optionalTrimmed(const Json &body, const char *key)
{
    const QString text = textField(body, key).value_or(QString()).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

Response review(Shop &shop, Context &c)
{
    const Row product = productBySlug(shop, c.param(QStringLiteral("slug")));
    const qint64 productId = product.value("id").toLongLong();
    const Json &body = c.body();
    Validation v;
    // intField() also accepts "4" and 4.0, while 4.5 gives none and is reported like a missing
    // rating.
    const auto rating = intField(body, "rating");
    if (!rating || *rating < 1 || *rating > 5)
        v.add(QStringLiteral("rating"), QStringLiteral("Поставьте оценку от 1 до 5."));
    const QString text = textField(body, "body").value_or(QString()).trimmed();
    if (text.size() < minText)
        v.add(QStringLiteral("body"), QStringLiteral("Напишите отзыв — хотя бы 10 символов."));
    else if (text.size() > 3000)
        v.add(QStringLiteral("body"), QStringLiteral("Отзыв — не длиннее 3000 символов."));
    const auto advantages = optionalTrimmed(body, "advantages");
    if (advantages && advantages->size() > 1000)
        v.add(QStringLiteral("advantages"), QStringLiteral("Не длиннее 1000 символов."));
    const auto disadvantages = optionalTrimmed(body, "disadvantages");
    if (disadvantages && disadvantages->size() > 1000)
        v.add(QStringLiteral("disadvantages"), QStringLiteral("Не длиннее 1000 символов."));
    if (!flagField(body, "consent"))
        v.add(QStringLiteral("consent"), QStringLiteral("Для публикации отзыва с вашим именем нужно согласие."));
    // One review per shopper and product, counting those still unpublished. The lookup runs even
    // when fields are already wrong, so its message can follow a length message in the same "body"
    // list.
    if (shop.db.one(QStringLiteral("SELECT id FROM reviews WHERE product_id = ? AND user_id = ?"), {productId, c.me().id}))
        v.add(QStringLiteral("body"), QStringLiteral("Вы уже оставили отзыв на этот товар."));
    // Throws the 422 with all the problems collected above. Past this point the rating is known to
    // hold a value from 1 to 5, which the dereference in the insert relies on.
    v.check();

    // A review counts as a verified purchase when the shopper has ordered the product.
    const bool bought = shop.db.one(QStringLiteral("SELECT i.id FROM order_items i JOIN orders o ON o.id = i.order_id "
                                                   "WHERE o.user_id = ? AND i.product_id = ? AND o.status <> 'cancelled' LIMIT 1"),
                                    {c.me().id, productId}).has_value();
    // The row starts with published = 0, so the shopper's own request can't publish it. The
    // verified mark is stored as it stands now: it is worked out once from the orders, not on each
    // reading.
    shop.db.insert(QStringLiteral("INSERT INTO reviews (product_id, user_id, author_name, rating, body, advantages, disadvantages, "
                                  "is_verified, published, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                   {productId, c.me().id, c.me().name, *rating, text, advantages ? QVariant(*advantages) : QVariant(),
                    disadvantages ? QVariant(*disadvantages) : QVariant(), bought ? 1 : 0, nowIso()});
    return Response::json({{"message", "Спасибо! Отзыв появится после проверки магазином."}}, 201);
}

Response question(Shop &shop, Context &c)
{
    // The product is looked up before the fields are judged, so an unknown slug answers 404 even
    // when the text is too short as well.
    const Row product = productBySlug(shop, c.param(QStringLiteral("slug")));
    const Json &body = c.body();
    Validation v;
    const QString text = textField(body, "body").value_or(QString()).trimmed();
    if (text.size() < minText)
        v.add(QStringLiteral("body"), QStringLiteral("Опишите вопрос — хотя бы 10 символов."));
    else if (text.size() > 1000)
        v.add(QStringLiteral("body"), QStringLiteral("Вопрос — не длиннее 1000 символов."));
    if (!flagField(body, "consent"))
        v.add(QStringLiteral("consent"), QStringLiteral("Нужно согласие на публикацию вопроса."));
    v.check();
    // Unlike review(), this makes no search for an earlier entry, so a shopper may ask several
    // questions about one product. The question also waits with published = 0.
    shop.db.insert(QStringLiteral("INSERT INTO questions (product_id, user_id, author_name, body, published, created_at) VALUES (?, ?, ?, ?, 0, ?)"),
                   {product.value("id"), c.me().id, c.me().name, text, nowIso()});
    return Response::json({{"message", "Вопрос отправлен. Магазин ответит, и вопрос появится на странице товара."}}, 201);
}

} // namespace

// Both routes ask for Access::Account because the handlers read c.me() for the author's id and
// name. The lambdas hold the shop by reference, so it must outlive the router.
void addFeedbackRoutes(Router &router, Shop &shop)
{
    router.add("POST", QStringLiteral("catalog/products/:slug/reviews"), Access::Account, [&shop](Context &c) { return review(shop, c); });
    router.add("POST", QStringLiteral("catalog/products/:slug/questions"), Access::Account, [&shop](Context &c) { return question(shop, c); });
}

} // namespace demo
