// Account data beside the profile: saved addresses and recipients, and the
// shop's notifications.
#include "account.h"

#include "formats.h"

namespace demo {

namespace {

// Deletes one of the shopper's own rows; when it was the default, the oldest
// remaining one becomes the default.
Response deleteOwn(Shop &shop, Context &c, const QString &table)
{
    // The id comes from the "#id" segment of the route, and the signed-in user's id is bound
    // beside it in each query of this function.
    const qint64 id = c.id(QStringLiteral("id"));
    // The table name comes from the route table below, never from the request.
    const auto row = shop.db.one(QStringLiteral("SELECT is_default FROM %1 WHERE id = ? AND user_id = ?").arg(table), {id, c.me().id});
    // A row that doesn't exist and a row of another account both end here, so the answer doesn't
    // tell them apart. The code below dereferences row, so it relies on notFound() not returning.
    if (!row)
        notFound();
    // The default flag had to be read before this statement, because it goes away with the row.
    shop.db.exec(QStringLiteral("DELETE FROM %1 WHERE id = ? AND user_id = ?").arg(table), {id, c.me().id});
    if (row->value("is_default").toBool()) {
        // With rows 3 (default), 5 and 8, deleting 3 makes 5 the default. When no row is left,
        // MIN(id) is NULL, the comparison matches nothing and the update changes no row.
        shop.db.exec(QStringLiteral("UPDATE %1 SET is_default = 1 WHERE id = (SELECT MIN(id) FROM %1 WHERE user_id = ?)").arg(table), {c.me().id});
    }
    return Response::json({{"message", "Удалено."}});
}

// Lists the newest 100 notifications and adds the unread count, which is queried separately
// because the list is cut off.
Response notifications(Shop &shop, Context &c)
{
    Json data = Json::array();
    // The id settles the order of notifications that share a created_at, so the list doesn't
    // shuffle between requests.
    for (const Row &n : shop.db.all(QStringLiteral("SELECT * FROM notifications WHERE user_id = ? ORDER BY created_at DESC, id DESC LIMIT 100"),
                                    {c.me().id})) {
        // Site-relative links are turned into full ones through shop.site(); other links pass
        // unchanged. A NULL url becomes an empty string here and null in the answer.
        QString url = n.value("url").toString();
        if (url.startsWith(QLatin1Char('/')))
            url = shop.site(url);
        data.push_back({{"id", n.value("id").toLongLong()},
                        {"icon", n.value("icon").isNull() ? Json(nullptr) : Json(utf8(n.value("icon").toString()))},
                        {"title", utf8(n.value("title").toString())},
                        {"body", n.value("body").isNull() ? Json(nullptr) : Json(utf8(n.value("body").toString()))},
                        {"url", url.isEmpty() ? Json(nullptr) : Json(utf8(url))},
                        {"order_id", n.value("order_id").isNull() ? Json(nullptr) : Json(n.value("order_id").toLongLong())},
                        {"is_read", n.value("is_read").toBool()},
                        {"created_at", utf8(n.value("created_at").toString())}});
    }
    // Counts over the whole table, so with 130 unread notifications the answer says 130 beside 100
    // entries.
    const qint64 unread = shop.db.scalar(QStringLiteral("SELECT COUNT(*) FROM notifications WHERE user_id = ? AND is_read = 0"), {c.me().id}).toLongLong();
    return Response::json({{"data", data}, {"unread", unread}});
}

} // namespace

// Empty parts are left out along with their prefix, so no stray comma or bare "д. " appears:
// without an apartment the result ends at "д. 12".
QString formatAddress(const QString &city, const QString &street, const QString &house, const QString &apartment)
{
    QStringList parts;
    if (!city.isEmpty())
        parts << city;
    if (!street.isEmpty())
        parts << street;
    if (!house.isEmpty())
        parts << QStringLiteral("д. ") + house;
    if (!apartment.isEmpty())
        parts << QStringLiteral("кв. ") + apartment;
    return parts.join(QStringLiteral(", "));
}

Json addressJson(const Row &a)
{
    QString formatted = formatAddress(a.value("city").toString(), a.value("street").toString(), a.value("house").toString(),
                                      a.value("apartment").toString());
    // NULL and an empty string both become null, so a client has one case to test for. City,
    // street and house skip this helper and stay strings even when empty.
    auto optional = [](const QVariant &v) { return v.isNull() || v.toString().isEmpty() ? Json(nullptr) : Json(utf8(v.toString())); };
    return {{"id", a.value("id").toLongLong()},
            {"formatted", utf8(formatted)},
            {"label", optional(a.value("label"))},
            {"is_default", a.value("is_default").toBool()},
            {"city", utf8(a.value("city").toString())},
            {"street", utf8(a.value("street").toString())},
            {"house", utf8(a.value("house").toString())},
            {"apartment", optional(a.value("apartment"))},
            {"entrance", optional(a.value("entrance"))},
            {"floor", optional(a.value("floor"))},
            {"intercom_code", optional(a.value("intercom_code"))},
            {"comment", optional(a.value("comment"))}};
}

Json recipientJson(const Row &r)
{
    return {{"id", r.value("id").toLongLong()},
            {"name", utf8(r.value("name").toString())},
            {"phone", utf8(r.value("phone").toString())},
            {"is_default", r.value("is_default").toBool()}};
}

// The default address comes first, the rest follow from oldest to newest. deleteOwn promotes the
// lowest id, so the new default is the row that already led the rest.
QList<Row> addressesOf(Shop &shop, qint64 userId)
{
    return shop.db.all(QStringLiteral("SELECT * FROM addresses WHERE user_id = ? ORDER BY is_default DESC, id"), {userId});
}

// Same order as addressesOf: the default first, then by id.
QList<Row> recipientsOf(Shop &shop, qint64 userId)
{
    return shop.db.all(QStringLiteral("SELECT * FROM recipients WHERE user_id = ? ORDER BY is_default DESC, id"), {userId});
}

// The handlers keep a reference to shop, so it must outlive the router. They take the user from
// c.me(), which is why the routes ask for Access::Account.
void addAccountRoutes(Router &router, Shop &shop)
{
    router.add("GET", QStringLiteral("addresses"), Access::Account, [&shop](Context &c) {
        // Starting from an explicit array makes an account without addresses answer [] instead of
        // null.
        Json data = Json::array();
        for (const Row &a : addressesOf(shop, c.me().id))
            data.push_back(addressJson(a));
        return Response::json({{"data", data}});
    });
    // The name after "#" must match the one deleteOwn passes to c.id().
    router.add("DELETE", QStringLiteral("addresses/#id"), Access::Account,
               [&shop](Context &c) { return deleteOwn(shop, c, QStringLiteral("addresses")); });
    router.add("GET", QStringLiteral("recipients"), Access::Account, [&shop](Context &c) {
        Json data = Json::array();
        for (const Row &r : recipientsOf(shop, c.me().id))
            data.push_back(recipientJson(r));
        return Response::json({{"data", data}});
    });
    router.add("DELETE", QStringLiteral("recipients/#id"), Access::Account,
               [&shop](Context &c) { return deleteOwn(shop, c, QStringLiteral("recipients")); });
    router.add("GET", QStringLiteral("notifications"), Access::Account, [&shop](Context &c) { return notifications(shop, c); });
    router.add("POST", QStringLiteral("notifications/seen"), Access::Account, [&shop](Context &c) {
        // Marks the user's unread notifications in one go, including those beyond the 100 that the
        // list shows. The answer can then state 0 without counting again.
        shop.db.exec(QStringLiteral("UPDATE notifications SET is_read = 1 WHERE user_id = ? AND is_read = 0"), {c.me().id});
        return Response::json({{"unread", 0}});
    });
}

} // namespace demo
