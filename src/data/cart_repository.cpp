/*
 * Keeps the shopper's cart and favourites in step with the server. The cart calls differ in verb,
 * path and request, then meet in cartOf, so a caller can replace its whole cart with the result
 * instead of patching lines. Reading and merging favourites share _favorites in the same way,
 * while the toggle reads a single flag.
 */
#include "cart_repository.h"

#include "data/responses.h"

namespace shop {

namespace {

QString itemPath(std::int64_t variantId) { return QStringLiteral("/cart/items/") + ApiClient::segment(qint64(variantId)); }

// Accepts the cart inside "data" or as the bare body, as _data does; a body that is not an object
// throws DataFormatError.
ServerCart cartOf(const Json &body) { return ServerCart::fromJson(_data(body)); }

} // namespace

QCoro::Task<ServerCart> CartRepository::cart()
{
    const Json body = co_await m_api.get(QStringLiteral("/cart"));
    co_return cartOf(body);
}

QCoro::Task<ServerCart> CartRepository::merge(QList<CartMergeItem> items)
{
    // Starting from an array keeps a merge without items an empty list in the request rather than
    // null.
    Json lines = Json::array();
    // The text-keyed pairs make an object: variant 12 with quantity 2 becomes {"variant_id": 12,
    // "quantity": 2}.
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

// Deletes one line through itemPath, while clear() deletes "/cart" itself.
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
    // The type is tested first because get<bool>() throws on another type; a 1 or the text "true"
    // gives false.
    co_return favorite.is_boolean() && favorite.get<bool>();
}

} // namespace shop
