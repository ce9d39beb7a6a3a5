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

} // namespace demo
