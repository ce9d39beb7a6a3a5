/*
 * Builds the catalogue's loaders and ties each to its fetch, its stored answer and, for four of
 * the five, the session. A fetch runs as a coroutine that awaits the repository, hands the
 * received cards to the remembered cards and then returns the answer unchanged. The category tree
 * brings no cards, so its loader calls the repository directly. The lambdas hold the repository as
 * a plain pointer, so it must outlive the loaders; the two notifiers are held weakly and may go
 * first.
 */
#include "providers/catalog_loaders.h"

#include "data/catalog_repository.h"
#include "providers/local_cards_notifier.h"
#include "providers/recent_notifier.h"
#include "providers/session_notifier.h"

#include <QPointer>

namespace shop {

namespace {

QCoro::Task<HomeData> loadHome(CatalogRepository *repository, QPointer<LocalCardsNotifier> cards)
{
    HomeData home = co_await repository->home();
    // Tested after the await, since the notifier can be destroyed while the answer is on its way;
    // the page is still returned then.
    if (cards) {
        QList<ProductCard> seen;
        // One list for all rails, so the cards are remembered in a single call; a product shown in
        // two rails is in it twice.
        for (const Rail &rail : home.rails)
            seen += rail.products;
        cards->remember(seen);
    }
    co_return home;
}

// The key is taken by value: the coroutine keeps its own copy, while the reference its lambda
// receives may be gone once the fetch suspends.
QCoro::Task<CategoryPage> loadCategoryPage(CatalogRepository *repository, QPointer<LocalCardsNotifier> cards,
                                           CategoryPageKey key)
{
    CategoryPage page = co_await repository->category(key.slug, key.query);
    if (cards)
        cards->remember(page.products.items);
    co_return page;
}

QCoro::Task<Product> loadProduct(CatalogRepository *repository, QPointer<LocalCardsNotifier> cards, QString slug)
{
    Product product = co_await repository->product(slug);
    if (cards)
        cards->remember(cardsOfProduct(product));
    co_return product;
}

QCoro::Task<SearchPage> loadSearch(CatalogRepository *repository, QPointer<LocalCardsNotifier> cards, SearchKey key)
{
    // A failed search throws here, so nothing is remembered and the exception goes on to whoever
    // awaits the task.
    SearchPage page = co_await repository->search(key.q, key.exact);
    if (cards)
        cards->remember(page.products.items);
    co_return page;
}

// The stored answer of `request`, for a loader to show before its fetch.
template <class T>
typename Loader<T>::Stored storedAnswer(CatalogRepository *repository, CatalogRequest request, T (*read)(const Json &))
{
    // Nothing is read yet: both functions carry their own copy of the request and ask the
    // repository only when called.
    return {[repository, request, read] { return repository->lastSeen(request, read); },
            [repository, request] { return repository->storedDigest(request); }};
}

QVariant categoriesVariant(const QList<Category> &categories) { return variantList(categories); }

} // namespace

QList<ProductCard> cardsOfProduct(const Product &product)
{
    // Duplicates stay: with 4 related cards and 3 bought with it the list has 8, even if one
    // product is in both groups.
    QList<ProductCard> cards{product.card};
    cards += product.related;
    cards += product.boughtWith;
    return cards;
}

CatalogLoaders makeCatalogLoaders(CatalogRepository &repository, SessionNotifier *session, LocalCardsNotifier *cards,
                                  RecentNotifier *recent, QObject *parent)
{
    CatalogRepository *repo = &repository;
    const QPointer<LocalCardsNotifier> remembered(cards);
    const QPointer<RecentNotifier> recents(recent);

    CatalogLoaders loaders;
    loaders.home = new Loader<HomeData>([repo, remembered] { return loadHome(repo, remembered); }, parent);
    loaders.categories = new Loader<QList<Category>>([repo] { return repo->categories(); }, parent, categoriesVariant);
    loaders.categoryPage = new LoaderFamily<CategoryPageKey, CategoryPage>(
        [repo, remembered](const CategoryPageKey &key) { return loadCategoryPage(repo, remembered, key); }, parent);
    loaders.product = new LoaderFamily<QString, Product>(
        [repo, remembered](const QString &slug) { return loadProduct(repo, remembered, slug); }, parent);
    // Opening a product makes it the most recently viewed one; reloading it
    // (after a sign-in, a retry) is no new view and reorders nothing.
    loaders.product->setOnFirstValue([recents](const QString &, const Product &product) {
        if (recents)
            recents->remember(product.card);
    });
    loaders.search = new LoaderFamily<SearchKey, SearchPage>(
        [repo, remembered](const SearchKey &key) { return loadSearch(repo, remembered, key); }, parent);

    // Each shows the answer last seen on disk while it fetches, and keeps
    // showing what it has while the shop cannot be reached.
    loaders.home->setStored(storedAnswer(repo, CatalogRequest::home(), &CatalogRepository::readHome));
    loaders.categories->setStored(
        storedAnswer(repo, CatalogRequest::categories(), &CatalogRepository::readCategories));
    // A family needs one request per key, built from the same fields as its fetch; leaving out the
    // query would show one filter's stored page under another.
    loaders.categoryPage->setStored([repo](const CategoryPageKey &key) {
        return storedAnswer(repo, CatalogRequest::category(key.slug, key.query), &CatalogRepository::readCategory);
    });
    loaders.product->setStored([repo](const QString &slug) {
        return storedAnswer(repo, CatalogRequest::product(slug), &CatalogRepository::readProduct);
    });
    loaders.search->setStored([repo](const SearchKey &key) {
        return storedAnswer(repo, CatalogRequest::search(key.q, key.exact), &CatalogRepository::readSearch);
    });

    // The category tree is the same for everybody; the rest follows the session.
    loaders.home->dependsOn(session, &SessionNotifier::servedChanged);
    loaders.categoryPage->dependsOn(session, &SessionNotifier::servedChanged);
    loaders.product->dependsOn(session, &SessionNotifier::servedChanged);
    loaders.search->dependsOn(session, &SessionNotifier::servedChanged);
    // Only pointers are copied out; the loaders themselves stay owned by the parent.
    return loaders;
}

} // namespace shop
