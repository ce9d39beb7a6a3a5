#pragma once
// The application's one cart, and the only code that changes it. For a guest
// the lines live in the local store and every change is written there at once;
// for a signed-in shopper the server owns the cart and its answer (the whole
// cart) replaces the lines. Every change shows at once; a refused server
// change restores the exact state from before it, server total included.
//
// A signed-in shopper's changes go to the server one after another, in the
// order they were made, so the server ends with the last one even when the
// shopper taps faster than it answers. While later changes wait, an answer
// (or a refusal) of an earlier one becomes the confirmed cart and the waiting
// changes are shown on top of it, so what the shopper did last stays on
// screen; once nothing waits, the screen shows the server's cart exactly.
#include "core/api_exception.h"
#include "core/state/notifier.h"
#include "models/cart.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class CartRepository;
class LocalStore;
class SessionNotifier;

class CartNotifier : public Notifier<CartState> {
    Q_OBJECT
    QML_NAMED_ELEMENT(CartNotifier)
    QML_UNCREATABLE("The cart belongs to the application scope.")
    // The number of units, as QML's int: a cart never holds billions.
    Q_PROPERTY(int count READ countValue NOTIFY stateChanged)
    Q_PROPERTY(double total READ total NOTIFY stateChanged)
    Q_PROPERTY(QVariantList lines READ linesValue NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY stateChanged)
    // Quantity by variant id (as text), for views that list many products.
    Q_PROPERTY(QVariantMap quantities READ quantitiesValue NOTIFY stateChanged)
public:
    // Starts loading (no lines) and restores the guest cart as soon as the
    // current synchronous work is done.
    CartNotifier(const SessionNotifier &session, CartRepository &repository, const LocalStore &store,
                 QObject *parent = nullptr);

    qint64 count() const { return state().count(); }
    int countValue() const { return int(count()); }
    double total() const { return state().total(); }
    QVariantList linesValue() const { return state().linesValue(); }
    bool loading() const { return state().loading; }
    bool isEmpty() const { return state().isEmpty(); }
    Q_INVOKABLE qint64 quantityOf(qint64 variantId) const { return state().quantityOf(variantId); }
    QVariantMap quantitiesValue() const;

    // From the session: merge the guest lines into the account (merge true) or
    // just load the account's cart. Never reports an ApiException: a failure
    // keeps the lines shown and the guest cart stored.
    QCoro::Task<> onSignedIn(bool merge);
    // Sign-out or expiry: nothing in the cart any more.
    void onSignedOut();

    // Adds one unit of the card's product (the chosen variant, or the card's
    // own); a card without any variant id is ignored.
    QCoro::Task<> add(ProductCard card, std::optional<Variant> variant = std::nullopt);
    // Sets a line's quantity (0 or less removes it); `templ` is the line to
    // append when the variant is not in the cart yet. A refused change rolls
    // back and the ApiException reaches the caller.
    QCoro::Task<> setQuantity(std::int64_t variantId, std::int64_t quantity,
                              std::optional<CartLine> templ = std::nullopt);
    QCoro::Task<> clear();
    // Several lines added by one action (a past order ordered again): each
    // is a change of its own, made in turn like setQuantity's, `quantity`
    // being the line's new quantity and `line` the line shown until the shop
    // answers. Answers each line's refusal in order, none for a line taken;
    // a refusal rolls back that line only.
    struct LineChange {
        std::int64_t variantId = 0;
        std::int64_t quantity = 0;
        CartLine line;
    };
    QCoro::Task<QList<std::optional<ApiException>>> addLines(QList<LineChange> lines);
    // Reloads a signed-in shopper's cart; a failure changes nothing.
    QCoro::Task<> refresh();

    // QML entry points, each answering its caller with an ActionResult (see
    // action_result.h). `card` is a productCard, `variant` a productVariant
    // or null; anything else is ignored (and answered as done).
    Q_INVOKABLE QCoro::QmlTask add(const QVariant &card, const QVariant &variant = QVariant());
    Q_INVOKABLE QCoro::QmlTask setQuantity(const QVariant &variantId, const QVariant &quantity);
    Q_INVOKABLE QCoro::QmlTask clearAll();

    // Signed-in changes sent or waiting to be sent.
    int pendingChanges() const { return int(m_pending.size()); }

    // At most this many lines are read from a stored guest cart.
    static constexpr qsizetype kMaxGuestLines = 300;
    // The stored guest cart's lines as they may be shown: checked, clamped
    // and bounded (see kMaxGuestLines); a bad line is dropped with a warning.
    static QList<CartLine> guestLines(const QList<Json> &stored);
    // Whether the shop's cart has a line for every one of the guest's: read
    // back after a merge whose answer was lost, it says the merge was made.
    static bool holdsEveryLine(const ServerCart &cart, const QList<CartLine> &guest);

signals:
    // The shop's own cart changed (an answer of a change, a merge, a
    // reload): what holds a copy of it (the checkout) is out of date.
    void serverCartChanged(const shop::ServerCart &cart);
    // Something the shopper must be told that no screen asked about (a merge
    // that failed or could not take every unit); `error` for a failure.
    void notice(const QString &text, bool error);
    // A signed-in change got its answer (or was dropped by a session change):
    // the next waiting one may go.
    void changeSettled();

private:
    // One change of a signed-in cart, kept until its answer arrives, so that
    // it can be shown again on top of an earlier answer.
    struct Change {
        quint64 id = 0;
        bool clearAll = false;
        std::int64_t variantId = 0;
        std::int64_t quantity = 0;
        std::optional<CartLine> templ;
    };
    // The lines after `change`, the way a change shows before the server answers.
    static QList<CartLine> applied(QList<CartLine> lines, const Change &change);
    // The confirmed cart with every waiting change on top (the confirmed cart
    // itself, server total included, when none waits).
    void showPending();
    // Forgets the waiting changes: the shopper changed, their answers belong
    // to the cart of another session.
    void dropPending();
    // Sends one signed-in change once every earlier one has its answer.
    QCoro::Task<> sendInTurn(Change change);

    bool online() const;
    QCoro::Task<> restoreLocal();
    QCoro::Task<> persistLocal();
    void fromServer(const ServerCart &cart);

    const SessionNotifier &m_session;
    CartRepository &m_repository;
    const LocalStore &m_store;
    QList<Change> m_pending;   // oldest first; the first one is the one in flight
    CartState m_confirmed;     // the cart before the waiting changes
    quint64 m_lastChangeId = 0;
};

} // namespace shop
