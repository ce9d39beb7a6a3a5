#pragma once
#include "shop.h"

namespace demo {

// Categories, brands, attributes, products with variants, reviews, questions,
// pickup points, banners and promo codes.
void seedCatalog(Shop &shop);
// The ready demo account with its history, and a blocked account.
void seedAccounts(Shop &shop);
// Recomputes a product's rating and review count from its published reviews.
void refreshRating(Db &db, qint64 productId);
// Copies the seed's products over the same tree until there are `products`
// (nothing when the seed already has as many).
void seedScale(Shop &shop, int products);

} // namespace demo
