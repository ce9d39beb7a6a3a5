#pragma once
// The signed-in shopper's server cart and favourites. Lines are addressed by
// variant id; every cart call answers with the whole cart.
#include "core/api_client.h"
#include "models/cart.h"
#include "data/responses.h"
#include "models/product_card.h"

#include <QCoroTask>

namespace shop {

// A guest line handed over at sign-in.
struct CartMergeItem {
    std::int64_t quantity = 0;
    std::int64_t variantId = 0;
};

class CartRepository {
public:
    explicit CartRepository(ApiClient &api) : m_api(api) {}

    QCoro::Task<ServerCart> cart();
    QCoro::Task<ServerCart> merge(QList<CartMergeItem> items);
    // Bounds are the caller's and the server's business.
    QCoro::Task<ServerCart> setQuantity(std::int64_t variantId, std::int64_t quantity);
    QCoro::Task<ServerCart> remove(std::int64_t variantId);
    QCoro::Task<ServerCart> clear();

    QCoro::Task<FavoritesResult> favorites();
    QCoro::Task<FavoritesResult> mergeFavorites(QList<std::int64_t> ids);
    // True exactly when the answer's "favorite" is the boolean true.
    QCoro::Task<bool> toggleFavorite(std::int64_t productId);

private:
    ApiClient &m_api;
};

} // namespace shop
