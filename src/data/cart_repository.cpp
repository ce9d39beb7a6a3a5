#include "cart_repository.h"

#include "data/responses.h"

#include <QSet>

namespace shop {

namespace {

QString itemPath(std::int64_t variantId) { return QStringLiteral("/cart/items/") + ApiClient::segment(qint64(variantId)); }

ServerCart cartOf(const Json &body) { return ServerCart::fromJson(_data(body)); }

} // namespace

QCoro::Task<ServerCart> CartRepository::cart()
{
    const Json body = co_await m_api.get(QStringLiteral("/cart"));
    co_return cartOf(body);
}

QCoro::Task<ServerCart> CartRepository::merge(QList<CartMergeItem> items)
{
    Json lines = Json::array();
    for (const CartMergeItem &item : items)
        lines.push_back(Json{{"variant_id", item.variantId}, {"quantity", item.quantity}});
    Json request = Json::object();
    request["items"] = std::move(lines);
    const Json body = co_await m_api.post(QStringLiteral("/cart/merge"), std::move(request));
    co_return cartOf(body);
}

QCoro::Task<ServerCart> CartRepository::setQuantity(std::int64_t variantId, std::int64_t quantity)
{
    Json request = Json::object();
    request["quantity"] = quantity;
    const Json body = co_await m_api.put(itemPath(variantId), std::move(request));
    co_return cartOf(body);
}

QCoro::Task<ServerCart> CartRepository::remove(std::int64_t variantId)
{
    const Json body = co_await m_api.del(itemPath(variantId));
    co_return cartOf(body);
}

QCoro::Task<ServerCart> CartRepository::clear()
{
    const Json body = co_await m_api.del(QStringLiteral("/cart"));
    co_return cartOf(body);
}

FavoritesResult CartRepository::_favorites(const Json &body)
{
    requireObject(body, "favourites");
    FavoritesResult result;
    result.products = _listOf(body, &ProductCard::fromJson);
    const Json &ids = field(body, "ids");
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
        if (id && !seen.contains(*id)) {
            seen.insert(*id);
            result.ids.append(*id);
        }
    }
    return result;
}

QCoro::Task<FavoritesResult> CartRepository::favorites()
{
    const Json body = co_await m_api.get(QStringLiteral("/favorites"));
    co_return _favorites(body);
}

QCoro::Task<FavoritesResult> CartRepository::mergeFavorites(QList<std::int64_t> ids)
{
    Json list = Json::array();
    for (std::int64_t id : ids)
        list.push_back(id);
    Json request = Json::object();
    request["product_ids"] = std::move(list);
    const Json body = co_await m_api.post(QStringLiteral("/favorites/merge"), std::move(request));
    co_return _favorites(body);
}

QCoro::Task<bool> CartRepository::toggleFavorite(std::int64_t productId)
{
    const Json body = co_await m_api.post(QStringLiteral("/favorites/") + ApiClient::segment(qint64(productId)) +
                                          QStringLiteral("/toggle"));
    requireObject(body, "toggle");
    const Json &favorite = field(body, "favorite");
    co_return favorite.is_boolean() && favorite.get<bool>();
}

} // namespace shop
