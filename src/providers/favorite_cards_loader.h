#pragma once
// The favourites as product cards: the server's cards for a signed-in shopper;
// for a guest, the cards seen during this run, in the order of the set.
#include "core/state/loader.h"
#include "models/product_card.h"

namespace shop {

class CartRepository;
class CatalogRepository;
class LocalStore;
class FavoritesNotifier;
class LocalCardsNotifier;
class SessionNotifier;

// A guest's favourite whose card has not been seen this run (after a
// restart) is asked of the shop by the page kept for it in `store`, once:
// its card is then remembered.
// Re-runs when the set or the session changes; a newly remembered card does
// not by itself make it run again.
Loader<QList<ProductCard>> *makeFavoriteCardsLoader(CartRepository &repository, CatalogRepository &catalog,
                                                    const LocalStore &store, SessionNotifier *session,
                                                    FavoritesNotifier *favorites, LocalCardsNotifier *cards,
                                                    QObject *parent);

} // namespace shop
