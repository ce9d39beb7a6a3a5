/*
 * Turns decoded answers into result types and settles what happens when a part is missing. A wrong
 * overall shape throws DataFormatError, as does a sign-in or placed order without its essential
 * parts; elsewhere a missing part falls back to a default or an empty list. requireObject is the
 * common gate, and the list readers reach it through _listOf.
 */
#include "responses.h"

#include <QSet>

namespace shop {

void requireObject(const Json &body, const char *what)
{
    // `what` only names the answer in the error: "home" gives "home answer is not a JSON object".
    if (!body.is_object())
        throw DataFormatError(QStringLiteral("%1 answer is not a JSON object").arg(QLatin1String(what)));
}

const Json &_data(const Json &body)
{
    requireObject(body, "record");
    const Json &data = field(body, "data");
    // {"data": {"id": 5}} gives the inner object; {"id": 5}, or a "data" that is a list, gives the
    // whole body.
    return data.is_object() ? data : body;
}

std::optional<QString> _topLevelText(const Json &body, std::string_view key)
{
    const Json &value = field(body, key);
    return value.is_string() ? std::optional<QString>(qstr(value.get<std::string>())) : std::nullopt;
}

SignInResult _session(const Json &body)
{
    requireObject(body, "sign-in");
    const Json &token = field(body, "token");
    const Json &user = field(body, "user");
    if (!token.is_string())
        throw DataFormatError(QStringLiteral("sign-in answer without a token"));
    if (!user.is_object())
        throw DataFormatError(QStringLiteral("sign-in answer without a user"));
    return {qstr(token.get<std::string>()), Me::fromJson(user)};
}

NotificationsResult _notifications(const Json &body)
{
    NotificationsResult result;
    result.items = _listOf(body, &NotificationItem::fromJson);
    result.unread = _int(field(body, "unread"));
    return result;
}

ChatResult _chat(const Json &body)
{
    ChatResult result;
    result.messages = _listOf(body, &ChatMessage::fromJson);
    // The default replaces a missing or non-text title, not an empty one.
    result.title = _topLevelText(body, "title").value_or(QStringLiteral("Магазин"));
    result.hint = _topLevelText(body, "hint").value_or(QString());
    result.lastId = _int(field(body, "last_id"));
    return result;
}

FavoritesResult _favorites(const Json &body)
{
    FavoritesResult result;
    result.products = _listOf(body, &ProductCard::fromJson); // also demands an object
    const Json &ids = field(body, "ids");
    // Without an id list the cards already read are still returned.
    if (!ids.is_array())
        return result;
    QSet<std::int64_t> seen;
    for (const Json &element : ids) {
        // The server sends numbers; a text of a whole number is taken too, and
        // anything else is skipped rather than turned into an id nobody chose.
        std::optional<std::int64_t> id;
        if (element.is_number())
            id = _int(element);
        else if (element.is_string())
            id = parseIntText(qstr(element.get<std::string>()));
        // The set finds repeats while the list keeps the order: [3, "7", 3] gives 3, 7.
        if (id && !seen.contains(*id)) {
            seen.insert(*id);
            result.ids.append(*id);
        }
    }
    return result;
}

QList<PickupPoint> _pickupPoints(const Json &body)
{
    requireObject(body, "pickup points");
    const Json &rows = field(body, "rows");
    // An empty "rows" list is not null, so it means no points and "data" is not consulted.
    return _list(rows.is_null() ? field(body, "data") : rows, &PickupPoint::fromJson);
}

PlacedOrder _placedOrder(const Json &body)
{
    requireObject(body, "placed order");
    const Json &data = field(body, "data");
    // Unlike _data, there is no fallback to the whole body; the payment link is read from beside
    // "data", not inside it.
    if (!data.is_object())
        throw DataFormatError(QStringLiteral("placed order answer without a data object"));
    return {Order::fromJson(data), _topLevelText(body, "payment_url")};
}

} // namespace shop
