/*
 * Watches the favourites' cards for changes and turns them into desktop alerts, badges and a
 * summary. Cards come in by two ways, remembered ones through onRemembered() and the server's list
 * through onFavoriteCards(); both lead to observe(), which compares them with the last records and
 * passes the result to keep() for storing. The records belong to the identity in m_key, which is
 * empty while the session is loading; until it is set nothing is observed or stored. The timer's
 * refresh() only fetches: its results return through the same signals.
 */
#include "providers/favorite_watch.h"

#include "core/local_store.h"
#include "core/state/loader.h"
#include "data/catalog_repository.h"
#include "providers/detached.h"
#include "providers/favorites_notifier.h"
#include "providers/local_cards_notifier.h"
#include "providers/session_notifier.h"

namespace shop {

namespace {
// The key under which a guest's records are stored; an account's key is made from its email.
const QString kGuestWatch = QStringLiteral("guest");
} // namespace

FavoriteWatch::FavoriteWatch(SessionNotifier *session, FavoritesNotifier *favorites, LocalCardsNotifier *cards,
                             Loader<QList<ProductCard>> *favoriteCards, CatalogRepository &catalog,
                             const LocalStore &store, int refreshIntervalMs, QObject *parent)
    : QObject(parent), m_session(session), m_favorites(favorites), m_cards(cards), m_favoriteCards(favoriteCards),
      m_catalog(catalog), m_store(store), m_alertsOn(store.favoriteAlertsOn())
{
    connect(session, &SessionNotifier::identityChanged, this, &FavoriteWatch::followIdentity);
    connect(cards, &NotifierBase::stateChanged, this, &FavoriteWatch::onRemembered);
    connect(favorites, &NotifierBase::stateChanged, this, &FavoriteWatch::onRemembered);
    // `settled`, not `stateChanged`: the watch must not count as a watcher
    // that makes the list load at every change of the favourites.
    connect(favoriteCards, &LoaderBase::settled, this, &FavoriteWatch::onFavoriteCards);
    connect(&m_timer, &QTimer::timeout, this, [this] { runDetached(refresh()); });
    if (refreshIntervalMs > 0)
        m_timer.start(refreshIntervalMs);
    // The signals tell only of later changes, so the identity of this moment is taken up here.
    followIdentity();
}

void FavoriteWatch::followIdentity()
{
    // Emptied first, so that one identity's records are never compared with or stored under
    // another's, and so that nothing is recorded while the session is still loading.
    m_watched.clear();
    m_key.clear();
    if (m_session && m_session->phase() != SessionNotifier::Loading) {
        const Me *me = m_session->me();
        m_key = me ? alerts::accountKey(me->email) : kGuestWatch;
        m_watched = watch::fromJson(m_store.watchedFavorites(m_key).value_or(Json()));
    }
    onRemembered();
}

QString FavoriteWatch::badgeFor(std::int64_t productId) const { return m_badges.value(QString::number(productId)).toString(); }

void FavoriteWatch::setAlertsOn(bool on)
{
    if (on == m_alertsOn)
        return;
    m_alertsOn = on;
    m_store.setFavoriteAlertsOn(on);
    emit alertsOnChanged();
}

void FavoriteWatch::onRemembered()
{
    if (!m_key.isEmpty() && m_cards && m_favorites) {
        // Fresh are the favourites' cards that changed since last looked at,
        // and those of favourites not watched yet (just added, or first seen).
        const QHash<std::int64_t, ProductCard> &now = m_cards->state().byId;
        QList<ProductCard> fresh;
        for (std::int64_t id : m_favorites->state()) {
            const auto card = now.constFind(id);
            if (card == now.cend())
                continue;
            const auto last = m_lastRemembered.constFind(id);
            if (last == m_lastRemembered.cend() || !(*last == *card) || !m_watched.contains(id))
                fresh << *card;
        }
        // Set before observe(), whose signals may lead back here; the same cards then no longer
        // count as changed.
        m_lastRemembered = now;
        observe(fresh);
    }
    // Needed even with nothing fresh: taking a product out of the favourites changes no card, but
    // its badge must go.
    updateBadges();
}

void FavoriteWatch::onFavoriteCards()
{
    // A guest's list is made of the remembered cards, looked at above.
    if (m_key.isEmpty() || !m_session || !m_session->signedIn() || !m_favoriteCards)
        return;
    if (const QList<ProductCard> *cards = m_favoriteCards->state().value())
        observe(*cards);
}

// Works on a copy of the records and hands it to keep() in one go. A card without a record is
// observed against none, which gives it its first one.
void FavoriteWatch::observe(const QList<ProductCard> &fresh)
{
    if (fresh.isEmpty())
        return;
    const bool tell = m_alertsOn && m_inBackground();
    watch::WatchedFavorites next = m_watched;
    QList<DesktopAlert> told;
    for (const ProductCard &card : fresh) {
        const auto before = next.constFind(card.id);
        watch::Watched now = watch::observe(before == next.cend() ? std::nullopt : std::optional(*before), card);
        if (!m_alertsOn) {
            // Marking it told now keeps this change from being announced later, once alerts are
            // turned on again.
            now.told = true; // the shopper asked not to be told
        } else if (tell) {
            if (const auto alert = watch::alertFor(card, now)) {
                told << *alert;
                now.told = true;
            }
        }
        next.insert(card.id, now);
    }
    // The told marks are recorded before the alerts go out, so a slot that leads back here finds
    // them already set.
    keep(next);
    for (const DesktopAlert &alert : told)
        emit this->alert(alert);
}

// The records are first cut down by watch::bounded() using the current favourites. If nothing
// differs after that, neither the store nor the badges are touched.
void FavoriteWatch::keep(const watch::WatchedFavorites &next)
{
    const watch::WatchedFavorites bounded = m_favorites ? watch::bounded(next, m_favorites->state()) : next;
    if (bounded == m_watched || m_key.isEmpty())
        return;
    m_watched = bounded;
    m_store.setWatchedFavorites(m_key, watch::toJson(m_watched));
    updateBadges();
}

// Only current favourites count, even if m_watched holds others. The summary takes in every
// favourite with a record, also those without badge text, and changed() is emitted only when the
// badges or the summary differ.
void FavoriteWatch::updateBadges()
{
    QVariantMap badges;
    watch::WatchedFavorites favorites;
    if (m_favorites) {
        for (std::int64_t id : m_favorites->state()) {
            const auto found = m_watched.constFind(id);
            if (found == m_watched.cend())
                continue;
            favorites.insert(id, *found);
            if (const QString text = watch::badgeText(*found); !text.isEmpty())
                badges.insert(QString::number(id), text);
        }
    }
    const QString summary = watch::summaryText(favorites);
    if (badges == m_badges && summary == m_summary)
        return;
    m_badges = badges;
    m_summary = summary;
    emit changed();
}

// An id without a record is ignored. If acknowledging alters nothing, keep() stops before writing.
void FavoriteWatch::seen(qint64 productId)
{
    const auto found = m_watched.constFind(productId);
    if (found == m_watched.cend())
        return;
    watch::WatchedFavorites next = m_watched;
    next.insert(productId, watch::acknowledged(*found));
    keep(next);
}

QCoro::Task<> FavoriteWatch::refresh()
{
    if (m_key.isEmpty() || !m_favorites || m_favorites->state().isEmpty() || !m_session)
        co_return;
    QPointer<FavoriteWatch> self(this);
    if (m_session->signedIn()) {
        // No member is used after this wait, so this branch needs no check that the watch still
        // exists.
        if (m_favoriteCards)
            co_await m_favoriteCards->refresh(); // its answer arrives through onFavoriteCards
        co_return;
    }
    // A guest: one favourite whose page is known, the next one each time.
    QStringList slugs;
    if (m_cards) {
        for (std::int64_t id : m_favorites->state()) {
            if (const ProductCard *card = m_cards->state().find(id); card && !card->slug.isEmpty())
                slugs << card->slug;
        }
    }
    if (slugs.isEmpty())
        co_return;
    // The remainder keeps the index within the list even when it has shrunk: with three slugs, a
    // counter of 4 reads index 1, then 2, then 0.
    const QString slug = slugs.at(m_nextGuestRead++ % slugs.size());
    // Remembered so that an answer arriving after a change of identity is dropped.
    const QString key = m_key;
    std::optional<Product> product;
    try {
        product = co_await m_catalog.product(slug);
    } catch (const std::exception &) {
        co_return; // the next period tries again
    }
    // The notifier's stateChanged then brings the card to onRemembered(), so it is not observed
    // here.
    if (self && m_cards && key == m_key)
        m_cards->remember({product->card});
}

} // namespace shop
