#include "providers/favorites_notifier.h"

#include "core/local_store.h"
#include "core/state/loader.h"
#include "data/cart_repository.h"
#include "providers/detached.h"
#include "providers/local_cards_notifier.h"
#include "providers/session_notifier.h"

#include <QTimer>

namespace shop {

namespace {

// The stored list keeps the order in which the ids were added.
FavoriteIds toStored(const FavoriteList &ids) { return ids; }
FavoriteList fromStored(const FavoriteIds &ids) { return ids; }

} // namespace

FavoritesNotifier::FavoritesNotifier(const SessionNotifier &session, CartRepository &repository,
                                     const LocalStore &store, QObject *parent)
    : Notifier<FavoriteList>({}, parent), m_session(session), m_repository(repository), m_store(store)
{
    QTimer::singleShot(0, this, [this] { runDetached(restoreLocal()); });
}

bool FavoritesNotifier::online() const { return m_session.signedIn(); }

QVariantList FavoritesNotifier::idsValue() const
{
    QVariantList ids;
    ids.reserve(state().size());
    for (std::int64_t id : state())
        ids.append(qint64(id));
    return ids;
}

void FavoritesNotifier::invalidateCards()
{
    if (m_cards)
        m_cards->invalidate();
}

QCoro::Task<> FavoritesNotifier::restoreLocal()
{
    if (online())
        co_return;
    QPointer<FavoritesNotifier> self(this);
    const FavoriteIds stored = co_await m_store.readFavorites();
    // A sign-in can complete during the read, and the guest set must not then overwrite the
    // account's.
    if (self && !online())
        setState(fromStored(stored));
}

QCoro::Task<> FavoritesNotifier::onSignedIn(bool merge)
{
    QPointer<FavoritesNotifier> self(this);
    // What waits to be merged: the guest's set at a sign-in, or what a merge
    // that failed earlier left stored (a restored session merges it too,
    // rather than dropping it). Merging a set twice changes nothing, so a
    // merge whose answer was lost is simply tried again next time.
    const FavoriteIds stored = co_await m_store.readFavorites();
    if (!self)
        co_return;
    const FavoriteList guest = merge && !state().isEmpty() ? state() : fromStored(stored);
    std::optional<FavoritesResult> answer;
    try {
        // (No co_await inside ?: — GCC 12 destroys such a result twice.)
        if (!guest.isEmpty())
            answer = co_await m_repository.mergeFavorites(guest);
        else
            answer = co_await m_repository.favorites();
    } catch (const ApiException &) {
        co_return; // the set and the stored guest set stay as they were
    }
    if (!self)
        co_return;
    setState(answer->ids);
    const FavoriteIds none; // named, not a temporary in the co_await: see SessionNotifier::registerAccount
    co_await m_store.writeFavorites(none);
    if (!self)
        co_return;
    const QHash<std::int64_t, QString> noPages;
    co_await m_store.writeFavoritePages(noPages);
    if (self)
        invalidateCards();
}

void FavoritesNotifier::onSignedOut()
{
    setState({});
    invalidateCards();
}

QCoro::Task<> FavoritesNotifier::toggle(std::int64_t productId)
{
    const FavoriteList rollback = state();
    FavoriteList next = rollback;
    if (!next.removeOne(productId))
        next.append(productId);
    setState(next);

    QPointer<FavoritesNotifier> self(this);
    if (!online()) {
        co_await m_store.writeFavorites(toStored(state()));
        if (!self)
            co_return;
        co_await keepPages();
        if (self)
            invalidateCards();
        co_return;
    }
    std::optional<bool> favorite;
    bool lost = false;
    try {
        favorite = co_await m_repository.toggleFavorite(productId);
    } catch (const ApiException &e) {
        lost = e.outcomeUnknown();
    }
    if (!favorite && lost && self) {
        // The shop may have toggled it: its set says which way, rather than
        // a guess in either direction (and the toggle is never sent again).
        try {
            const FavoritesResult shop = co_await m_repository.favorites();
            favorite = shop.ids.contains(productId);
        } catch (const ApiException &) {
        }
    }
    if (!self)
        co_return;
    if (!favorite) {
        setState(rollback);
        co_return;
    }
    // The server has the last word on this one id.
    if (*favorite != state().contains(productId)) {
        FavoriteList corrected = state();
        if (*favorite)
            corrected.append(productId);
        else
            corrected.removeOne(productId);
        setState(corrected);
    }
    invalidateCards();
}

QCoro::Task<> FavoritesNotifier::keepPages()
{
    QPointer<FavoritesNotifier> self(this);
    QHash<std::int64_t, QString> pages = co_await m_store.readFavoritePages();
    if (!self)
        co_return;
    const FavoriteList ids = state();
    QHash<std::int64_t, QString> kept;
    for (std::int64_t id : ids) {
        const ProductCard *card = m_remembered ? m_remembered->state().find(id) : nullptr;
        if (card && !card->slug.isEmpty())
            kept.insert(id, card->slug);
        else if (pages.contains(id))
            kept.insert(id, pages.value(id));
    }
    if (kept != pages)
        co_await m_store.writeFavoritePages(kept);
}

void FavoritesNotifier::toggle(const QVariant &productId)
{
    bool ok = false;
    const qint64 id = productId.toLongLong(&ok);
    // A failed conversion yields 0, which would otherwise be toggled as a product id.
    if (!ok)
        return;
    runDetached(toggle(std::int64_t(id)));
}

} // namespace shop
