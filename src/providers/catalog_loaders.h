#pragma once
// The cached catalogue answers the screens watch. All but the category tree
// reload when another shopper (or a guest) is served, not when the same
// shopper's profile is refreshed; on the way each one makes the product cards
// it received known to the remembered cards, and a product opened for the
// first time becomes the most recently viewed one.
#include "core/state/loader_family.h"
#include "models/catalog.h"
#include "models/home.h"
#include "models/product.h"
#include "providers/loader_keys.h"

#include <QList>

namespace shop {

class CatalogRepository;
class LocalCardsNotifier;
class RecentNotifier;
class SessionNotifier;

struct CatalogLoaders {
    Loader<HomeData> *home = nullptr;
    Loader<QList<Category>> *categories = nullptr;
    LoaderFamily<CategoryPageKey, CategoryPage> *categoryPage = nullptr;
    LoaderFamily<QString, Product> *product = nullptr;
    LoaderFamily<SearchKey, SearchPage> *search = nullptr;
};

// The loaders, children of `parent`.
CatalogLoaders makeCatalogLoaders(CatalogRepository &repository, SessionNotifier *session, LocalCardsNotifier *cards,
                                  RecentNotifier *recent, QObject *parent);

// Every card a product page brings: its own, then the related ones, then the
// ones often bought with it.
QList<ProductCard> cardsOfProduct(const Product &product);

} // namespace shop
