/*
 * Works out the cards to show from the last loaded cards and the ids now in the favourites. A
 * state change of the card loader, the favourites or the session runs update(), which stores newly
 * loaded cards, filters them by id and passes them to showCards() to bring the grid in line. The
 * getters for the screen's forms read the scope when called, and m_hasLoaded keeps the
 * placeholders away once cards have arrived.
 */
#include "features/favorites/favorites_model.h"

#include "providers/app_scope.h"
#include "router/routes.h"

#include <QSet>
#include <algorithm>

namespace shop {

namespace {

// Whether `part` is `whole` with some elements left out, ids in the same order.
bool isSubsequence(const QList<ProductCard> &part, const QList<ProductCard> &whole)
{
    // `at` counts the elements of `part` found so far. For [1, 3] in [1, 2, 3] it reaches 2, a
    // match; for [3, 1] it stops at 1, as no 1 follows the 3. An empty `part` always matches.
    qsizetype at = 0;
    for (const ProductCard &card : whole) {
        if (at < part.size() && part.at(at).id == card.id)
            ++at;
    }
    return at == part.size();
}

} // namespace

FavoritesModel::FavoritesModel(QObject *parent) : FavoritesModel(AppScope::current(), parent) {}

FavoritesModel::FavoritesModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    auto *loader = scope->favoriteCards();
    connect(loader, &LoaderBase::stateChanged, this, &FavoritesModel::update);
    connect(scope->favorites(), &NotifierBase::stateChanged, this, &FavoritesModel::update);
    connect(scope->session(), &NotifierBase::stateChanged, this, &FavoritesModel::update);
    // Another shopper's cards are never shown for this one.
    connect(scope->session(), &SessionNotifier::identityChanged, this, [this] {
        m_loaded.clear();
        // Reset along with the cards, or showsLoading() would stay false while the new shopper's
        // cards are on their way.
        m_hasLoaded = false;
        update();
    });
    connect(scope->recent(), &NotifierBase::stateChanged, this, &FavoritesModel::recentChanged);
    connect(scope->favoriteWatch(), &FavoriteWatch::changed, this, &FavoritesModel::changesChanged);
    // The signals are connected before the load starts, so its changes are not missed. update() is
    // still called directly, for a loader that already has its cards and may have nothing to
    // announce.
    loader->ensureStarted();
    update();
}

void FavoritesModel::update()
{
    if (!m_scope)
        return;
    // When the loader has no value to give, m_loaded keeps the earlier cards and the grid stays
    // filled.
    if (const QList<ProductCard> *cards = m_scope->favoriteCards()->state().value()) {
        m_loaded = *cards;
        m_hasLoaded = true;
    }
    const FavoriteList &ids = m_scope->favorites()->state();
    // The order is that of the last load. A favourite just added has no card in m_loaded yet, so
    // it appears only once a load brings it.
    QList<ProductCard> shown;
    for (const ProductCard &card : std::as_const(m_loaded)) {
        if (ids.contains(card.id))
            shown.append(card);
    }
    showCards(shown);
    emit stateChanged();
}

void FavoritesModel::showCards(const QList<ProductCard> &next)
{
    const QList<ProductCard> &now = m_cards.cards();
    if (next.size() < now.size() && isSubsequence(next, now)) {
        QSet<qint64> kept;
        for (const ProductCard &card : next)
            kept.insert(card.id);
        // The ids are collected first and removed afterwards, so the loop over `now` is finished
        // before the list changes.
        QList<qint64> gone;
        for (const ProductCard &card : now) {
            if (!kept.contains(card.id))
                gone.append(card.id);
        }
        for (qint64 id : gone)
            m_cards.removeProduct(id);
    } else if (next.size() > now.size() && isSubsequence(now, next)) {
        QSet<qint64> present;
        for (const ProductCard &card : now)
            present.insert(card.id);
        // Going up by row, all rows before `row` already match `next`, so its index is the right
        // place to insert. From [1, 3] to [1, 2, 3, 4], 2 goes in at row 1 and 4 at row 3.
        for (qsizetype row = 0; row < next.size(); ++row) {
            if (!present.contains(next.at(row).id))
                m_cards.insertAt(int(row), next.at(row));
        }
    }
    // Whatever else differs (contents, order).
    m_cards.setCards(next);
}

// Also true without a scope, which is why the getters that test !showsEmpty() first can use
// m_scope after it.
bool FavoritesModel::showsEmpty() const { return !m_scope || m_scope->favorites()->state().isEmpty(); }

bool FavoritesModel::showsLoading() const
{
    return !showsEmpty() && !m_hasLoaded && m_scope->favoriteCards()->showsLoading();
}

bool FavoritesModel::showsError() const { return !showsEmpty() && m_scope->favoriteCards()->showsError(); }
QString FavoritesModel::errorText() const { return m_scope ? m_scope->favoriteCards()->errorText() : QString(); }
bool FavoritesModel::hasContent() const { return !showsEmpty() && !showsLoading() && !showsError(); }

int FavoritesModel::placeholderCount() const
{
    const int favourites = m_scope ? m_scope->favorites()->count() : 0;
    return std::clamp(favourites, 1, 4);
}

bool FavoritesModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }
bool FavoritesModel::showsSignInPanel() const { return hasContent() && !signedIn(); }
QString FavoritesModel::signInRoute() const { return Routes::login(Routes::favorites()); }
QVariantList FavoritesModel::recent() const { return m_scope ? m_scope->recent()->cardsValue() : QVariantList(); }

void FavoritesModel::retry()
{
    // m_loaded is left alone, so update() can go on filtering the last cards until new ones
    // arrive.
    if (m_scope)
        m_scope->favoriteCards()->invalidate();
}

QString FavoritesModel::changesText() const { return m_scope ? m_scope->favoriteWatch()->summary() : QString(); }

} // namespace shop
