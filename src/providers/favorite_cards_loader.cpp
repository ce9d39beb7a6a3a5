/*
 * Builds the loader that turns the favourite ids into product cards, choosing on each run between
 * the server's answer and the cards remembered locally. The factory connects the loader to the
 * signals of both notifiers and also hands it to FavoritesNotifier, which invalidates it directly
 * after its own changes.
 */
#include "providers/favorite_cards_loader.h"

#include "data/cart_repository.h"
#include "providers/favorites_notifier.h"
#include "providers/local_cards_notifier.h"
#include "providers/session_notifier.h"

#include <QPointer>

namespace shop {

namespace {

QCoro::Task<QList<ProductCard>> loadFavoriteCards(CartRepository *repository, QPointer<SessionNotifier> session,
                                                  QPointer<FavoritesNotifier> favorites,
                                                  QPointer<LocalCardsNotifier> cards)
{
    // An empty set is answered at once, without a request, for a signed-in shopper as well.
    if (!favorites || favorites->state().isEmpty())
        co_return QList<ProductCard>();
    if (session && session->signedIn()) {
        const auto answer = co_await repository->favorites();
        co_return answer.products;
    }
    QList<ProductCard> shown;
    if (!cards)
        co_return shown;
    // Ids without a remembered card are skipped: for 3, 8, 5 with only 3 and 5 remembered, the
    // result is the cards of 3 and 5, in that order.
    for (std::int64_t id : favorites->state()) {
        if (const ProductCard *card = cards->state().find(id))
            shown.append(*card);
    }
    co_return shown;
}

QVariant cardsVariant(const QList<ProductCard> &cards) { return variantList(cards); }

} // namespace

Loader<QList<ProductCard>> *makeFavoriteCardsLoader(CartRepository &repository, SessionNotifier *session,
                                                    FavoritesNotifier *favorites, LocalCardsNotifier *cards,
                                                    QObject *parent)
{
    CartRepository *repo = &repository;
    const QPointer<SessionNotifier> watchedSession(session);
    const QPointer<FavoritesNotifier> watchedFavorites(favorites);
    const QPointer<LocalCardsNotifier> remembered(cards);
    auto *loader = new Loader<QList<ProductCard>>(
        [=] { return loadFavoriteCards(repo, watchedSession, watchedFavorites, remembered); }, parent, cardsVariant);
    loader->dependsOn(favorites, &FavoritesNotifier::stateChanged);
    loader->dependsOn(session, &SessionNotifier::servedChanged);
    // `favorites` must not be null here; the guarded copies above only cover its destruction
    // before a later run.
    favorites->setCardsLoader(loader);
    return loader;
}

} // namespace shop
