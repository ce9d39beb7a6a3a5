/*
 * Builds the loader that turns the set of favourites into product cards. Each run gives an empty
 * list for an empty set, the server's answer for a signed-in shopper, and otherwise goes through
 * the guest's ids one by one, using remembered cards before asking the catalogue. The factory ties
 * the runs to the favourites and the session, and hands the loader back to the favourites
 * notifier.
 */
#include "providers/favorite_cards_loader.h"

#include "core/local_store.h"
#include "data/cart_repository.h"
#include "data/catalog_repository.h"
#include "providers/favorites_notifier.h"
#include "providers/local_cards_notifier.h"
#include "providers/session_notifier.h"

#include <QPointer>

namespace shop {

namespace {

QCoro::Task<QList<ProductCard>> loadFavoriteCards(CartRepository *repository, CatalogRepository *catalog,
                                                  const LocalStore *store, QPointer<SessionNotifier> session,
                                                  QPointer<FavoritesNotifier> favorites,
                                                  QPointer<LocalCardsNotifier> cards)
{
    if (!favorites || favorites->state().isEmpty())
        co_return QList<ProductCard>();
    if (session && session->signedIn()) {
        const auto answer = co_await repository->favorites();
        co_return answer.products;
    }
    QList<ProductCard> shown;
    if (!cards)
        co_return shown;
    // A copy, so the loop keeps its footing if the favourites change during the waits below.
    const FavoriteList ids = favorites->state();
    // Read at most once a run, and only when some id has no remembered card.
    std::optional<QHash<std::int64_t, QString>> pages;
    for (std::int64_t id : ids) {
        // The notifier may vanish during the previous round's wait; the cards gathered so far are
        // still returned.
        if (!cards)
            break;
        if (const ProductCard *card = cards->state().find(id)) {
            shown.append(*card);
            continue;
        }
        // Not seen this run: the shop is asked for its page, if one is kept.
        if (!pages)
            pages = co_await store->readFavoritePages();
        const QString slug = pages->value(id);
        if (slug.isEmpty())
            continue;
        try {
            const Product product = co_await catalog->product(slug);
            // A kept page may lead to a different product, so the card is taken only if its id is
            // the one asked for.
            if (cards && product.card.id == id) {
                cards->remember({product.card});
                shown.append(product.card);
            }
        } catch (const ApiException &) {
            // Gone from the shop, or not reachable now: left out this time.
        }
    }
    co_return shown;
}

QVariant cardsVariant(const QList<ProductCard> &cards) { return variantList(cards); }

} // namespace

Loader<QList<ProductCard>> *makeFavoriteCardsLoader(CartRepository &repository, CatalogRepository &catalog,
                                                    const LocalStore &store, SessionNotifier *session,
                                                    FavoritesNotifier *favorites, LocalCardsNotifier *cards,
                                                    QObject *parent)
{
    // Pointers are taken so that the lambda's copying capture does not copy the objects. The
    // repositories and the store must outlive the loader's runs; the notifiers are held by
    // QPointer and checked.
    CartRepository *repo = &repository;
    CatalogRepository *catalogRepo = &catalog;
    const LocalStore *kept = &store;
    const QPointer<SessionNotifier> watchedSession(session);
    const QPointer<FavoritesNotifier> watchedFavorites(favorites);
    const QPointer<LocalCardsNotifier> remembered(cards);
    auto *loader = new Loader<QList<ProductCard>>(
        [=] { return loadFavoriteCards(repo, catalogRepo, kept, watchedSession, watchedFavorites, remembered); }, parent,
        cardsVariant);
    loader->dependsOn(favorites, &FavoritesNotifier::stateChanged);
    loader->dependsOn(session, &SessionNotifier::servedChanged);
    favorites->setCardsLoader(loader);
    favorites->setRememberedCards(cards);
    return loader;
}

} // namespace shop
