#pragma once
// The favourite product ids, and the only code that changes them. A guest's set
// lives in the local store, a signed-in shopper's on the server; a toggle shows
// at once, and a refused one silently restores the set from before it.
#include "core/state/notifier.h"
#include "providers/local_cards_notifier.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class CartRepository;
class LoaderBase;
class LocalStore;
class SessionNotifier;

// A set of product ids in insertion order: a new id goes to the end.
using FavoriteList = QList<std::int64_t>;

class FavoritesNotifier : public Notifier<FavoriteList> {
    Q_OBJECT
    QML_NAMED_ELEMENT(FavoritesNotifier)
    QML_UNCREATABLE("The favourites belong to the application scope.")
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(QVariantList ids READ idsValue NOTIFY stateChanged)
public:
    // Starts empty and restores the guest set as soon as the current
    // synchronous work is done.
    FavoritesNotifier(const SessionNotifier &session, CartRepository &repository, const LocalStore &store,
                      QObject *parent = nullptr);
    // The favourite cards' loader, invalidated after every toggle, sign-in and
    // sign-out.
    void setCardsLoader(LoaderBase *cards) { m_cards = cards; }
    // The cards seen this run: a guest's favourite whose card is known keeps
    // its page in the local store, so that it can be shown after a restart.
    void setRememberedCards(LocalCardsNotifier *cards) { m_remembered = cards; }

    int count() const { return int(state().size()); }
    QVariantList idsValue() const;
    Q_INVOKABLE bool contains(qint64 productId) const { return state().contains(productId); }

    // From the session, after the cart: merge the guest set into the account
    // (merge true) or load the account's set. A failure keeps the set and the
    // stored guest set, silently.
    QCoro::Task<> onSignedIn(bool merge);
    void onSignedOut();
    // Never reports a refused toggle: the set goes back to what it was. A
    // toggle whose answer was lost takes the shop's set for this id.
    QCoro::Task<> toggle(std::int64_t productId);

    // QML entry point; a value that is not a number is ignored.
    Q_INVOKABLE void toggle(const QVariant &productId);

private:
    bool online() const;
    QCoro::Task<> restoreLocal();
    void invalidateCards();

    const SessionNotifier &m_session;
    CartRepository &m_repository;
    const LocalStore &m_store;
    QPointer<LoaderBase> m_cards;
    QPointer<LocalCardsNotifier> m_remembered;
    // Keeps the stored pages of a guest's favourites in step with the set.
    QCoro::Task<> keepPages();
};

} // namespace shop
