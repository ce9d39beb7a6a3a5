#include "providers/cart_notifier.h"

#include "providers/action_result.h"

#include "core/local_store.h"
#include "data/cart_repository.h"
#include "providers/detached.h"
#include "providers/session_notifier.h"
#include "core/state/signal_or_destroyed.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace shop {

CartNotifier::CartNotifier(const SessionNotifier &session, CartRepository &repository, const LocalStore &store,
                           QObject *parent)
    : Notifier<CartState>(CartState::initial(), parent), m_session(session), m_repository(repository), m_store(store)
{
    // Runs on a later turn of the event loop, and not at all if this object is destroyed before
    // then.
    QTimer::singleShot(0, this, [this] { runDetached(restoreLocal()); });
}

bool CartNotifier::online() const { return m_session.signedIn(); }

QCoro::Task<> CartNotifier::restoreLocal()
{
    if (online())
        co_return; // the session's sign-in fills the cart
    QPointer<CartNotifier> self(this);
    const QList<Json> stored = co_await m_store.readCart();
    if (!self || online())
        co_return;
    setState(CartState{guestLines(stored), std::nullopt, false});
}

bool CartNotifier::holdsEveryLine(const ServerCart &cart, const QList<CartLine> &guest)
{
    return std::all_of(guest.cbegin(), guest.cend(), [&cart](const CartLine &line) {
        return std::any_of(cart.items.cbegin(), cart.items.cend(),
                           [&line](const CartItem &item) { return item.variantId == line.variantId; });
    });
}

QList<CartLine> CartNotifier::guestLines(const QList<Json> &stored)
{
    // The store is ours, but a damaged or doctored file must neither crash
    // the client nor fill its memory: lines that name no variant are dropped,
    // quantities are kept within what a line may hold, and only so many lines
    // are read.
    QList<CartLine> lines;
    lines.reserve(std::min<qsizetype>(stored.size(), kMaxGuestLines));
    for (const Json &entry : stored) {
        if (lines.size() >= kMaxGuestLines) {
            qWarning("The stored guest cart has more than %d lines; the rest are dropped.", int(kMaxGuestLines));
            break;
        }
        CartLine line = CartLine::fromJson(entry);
        if (line.variantId <= 0) {
            qWarning("A stored guest cart line without a variant is dropped.");
            continue;
        }
        const bool known = std::any_of(lines.cbegin(), lines.cend(),
                                       [&line](const CartLine &l) { return l.variantId == line.variantId; });
        if (known)
            continue;
        lines.append(line.copyWith(std::clamp<std::int64_t>(line.quantity, 1, CartLine::kLineLimit)));
    }
    return lines;
}

QCoro::Task<> CartNotifier::persistLocal()
{
    QList<Json> lines;
    lines.reserve(state().lines.size());
    for (const CartLine &line : state().lines)
        lines.append(line.toJson());
    co_await m_store.writeCart(std::move(lines));
}

namespace {

CartState stateOf(const ServerCart &cart)
{
    QList<CartLine> lines;
    lines.reserve(cart.items.size());
    for (const CartItem &item : cart.items)
        lines.append(CartLine::ofServer(item));
    // The total is the server's own figure, not a sum over the lines.
    return CartState{lines, cart.total, false};
}

} // namespace

void CartNotifier::fromServer(const ServerCart &cart)
{
    emit serverCartChanged(cart);
    if (m_pending.isEmpty()) {
        setState(stateOf(cart));
        return;
    }
    // Changes still wait for the server: they stay on screen on top of it.
    m_confirmed = stateOf(cart);
    showPending();
}

// Applies one change to its own copy of the lines. With maxQuantity 3, asking for 5 gives min(5,
// 3) = 3; with maxQuantity 0 the outer max still gives 1, so capping never empties a line. A
// quantity of 0 or less removes the line. A variant that has no line yet gets one only when the
// change carries a template.
QList<CartLine> CartNotifier::applied(QList<CartLine> lines, const Change &change)
{
    if (change.clearAll)
        return {};
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&change](const CartLine &line) { return line.variantId == change.variantId; });
    if (change.quantity > 0) {
        if (found != lines.end())
            *found = found->copyWith(std::max<std::int64_t>(1, std::min(change.quantity, found->maxQuantity)));
        else if (change.templ)
            lines.append(change.templ->copyWith(change.quantity));
    } else if (found != lines.end()) {
        lines.erase(found);
    }
    return lines;
}

void CartNotifier::showPending()
{
    if (m_pending.isEmpty()) {
        setState(m_confirmed);
        return;
    }
    // Replayed in order, so the later change to a variant wins: with 2 confirmed and 3 then 4
    // pending, 4 shows, and it still does if the 3 is refused. The total is cleared because the
    // confirmed one does not count these changes.
    QList<CartLine> lines = m_confirmed.lines;
    for (const Change &change : std::as_const(m_pending))
        lines = applied(std::move(lines), change);
    setState(m_confirmed.copyWith({.lines = lines, .clearTotal = true}));
}

void CartNotifier::dropPending()
{
    if (m_pending.isEmpty())
        return;
    // Emptied before the signal, so that each waiting sendInTurn wakes, misses its id and ends
    // without sending.
    m_pending.clear();
    emit changeSettled();
}

QCoro::Task<> CartNotifier::sendInTurn(Change change)
{
    QPointer<CartNotifier> self(this);
    const auto position = [this](quint64 id) {
        for (qsizetype i = 0; i < m_pending.size(); ++i) {
            if (m_pending.at(i).id == id)
                return i;
        }
        return qsizetype(-1);
    };
    // Wait for the answers of the changes made before this one.
    for (;;) {
        const qsizetype at = position(change.id);
        if (at < 0)
            co_return; // the session changed meanwhile: nothing to send
        if (at == 0)
            break;
        // Ends with the notifier too: a plain signal await would never resume.
        if (!co_await signalOrDestroyed(this, &CartNotifier::changeSettled))
            co_return;
    }

    // Takes this change off the list once its answer is in; false when a
    // session change dropped it meanwhile.
    const auto settle = [&](const std::optional<ServerCart> &answer, bool restore) {
        const qsizetype at = self ? position(change.id) : -1;
        if (at < 0)
            return false;
        m_pending.removeAt(at);
        if (answer)
            m_confirmed = stateOf(*answer);
        if (answer || restore)
            showPending();
        if (answer)
            emit serverCartChanged(*answer);
        emit changeSettled();
        return true;
    };

    std::optional<ServerCart> answer;
    try {
        // The server gets the quantity as asked and applies its own limits.
        if (change.clearAll)
            answer = co_await m_repository.clear();
        else if (change.quantity > 0)
            answer = co_await m_repository.setQuantity(change.variantId, change.quantity);
        else
            answer = co_await m_repository.remove(change.variantId);
    } catch (const ApiException &e) {
        // Refused: the cart from before this change, with the later ones on
        // top. A refusal that the shop gave (out of stock, a limit, a product
        // gone) means the lines shown may be out of date: the cart is read
        // again, so a line that can no longer be bought says so.
        const bool declined = e.statusCode() && *e.statusCode() >= 400 && *e.statusCode() < 500;
        if (settle(std::nullopt, true)) {
            // Once nothing else waits: a later change's answer brings the
            // whole cart anyway.
            if (declined && self && m_pending.isEmpty())
                runDetached(refresh());
            throw;
        }
        co_return;
    } catch (...) {
        // Not a refusal: what shows stays, and the next change may go.
        if (settle(std::nullopt, false))
            throw;
        co_return;
    }
    settle(answer, false);
}

QCoro::Task<> CartNotifier::onSignedIn(bool merge)
{
    dropPending();
    QPointer<CartNotifier> self(this);
    // What still waits to be merged: the guest's lines on screen at a sign-in,
    // and whatever a guest cart left stored by a merge that failed earlier
    // (a restored session merges it too, rather than dropping it).
    const QList<Json> stored = co_await m_store.readCart();
    if (!self)
        co_return;
    const QList<CartLine> guest = merge && !state().isEmpty() ? state().lines : guestLines(stored);
    std::optional<ServerCart> answer;
    bool merging = !guest.isEmpty();
    bool unknown = false; // the merge may have been made: its answer was lost
    // The account's cart before the merge, to tell afterwards whether a merge
    // whose answer was lost was made.
    std::optional<ServerCart> before;
    if (merging) {
        try {
            before = co_await m_repository.cart();
        } catch (const std::exception &) {
        }
        if (!self)
            co_return;
    }
    try {
        if (merging) {
            QList<CartMergeItem> items;
            for (const CartLine &line : guest)
                items.append({line.quantity, line.variantId});
            answer = co_await m_repository.merge(items);
        } else {
            answer = co_await m_repository.cart();
        }
    } catch (const ApiException &e) {
        // A refusal by the shop (4xx) left its cart as it was; anything else
        // (a lost or cut-short answer, a failing server) may not have.
        unknown = merging && (e.outcomeUnknown() || !e.statusCode() || *e.statusCode() < 400 || *e.statusCode() >= 500);
    } catch (const std::exception &) {
        unknown = merging; // an answer that could not be read
    }
    if (!self)
        co_return;
    if (!answer && unknown) {
        // Never sent again blindly (it would add the guest's goods twice):
        // the shop's cart is read, and the merge counts as made when it
        // changed since before it (or, without that, when every guest line
        // is there).
        std::optional<ServerCart> truth;
        try {
            truth = co_await m_repository.cart();
        } catch (const std::exception &) {
        }
        if (!self)
            co_return;
        if (truth && (before ? !sameCart(*before, *truth) : holdsEveryLine(*truth, guest)))
            answer = truth;
    }
    if (!answer) {
        setState(state().copyWith({.loading = false}));
        if (merging)
            emit notice(QStringLiteral("Не удалось перенести корзину — попробуем ещё раз"), true);
        co_return;
    }
    fromServer(*answer);
    if (merging) {
        if (const QString cut = mergeShortfallNotice(mergeShortfalls(guest, *answer)); !cut.isEmpty())
            emit notice(cut, false);
    }
    co_await m_store.clearCart();
}

void CartNotifier::onSignedOut()
{
    dropPending();
    setState(CartState::empty());
}

QCoro::Task<> CartNotifier::add(ProductCard card, std::optional<Variant> variant)
{
    CartLine candidate = CartLine::ofCard(card, variant);
    if (candidate.variantId == 0)
        co_return; // several variants and none chosen
    const std::int64_t variantId = candidate.variantId;
    // The quantity is a new total, not a step. setQuantity updates the state before it first
    // waits, so two quick taps starting from 1 ask for 2 and then 3. The id was copied out above
    // because `candidate` is moved in this call.
    co_await setQuantity(variantId, quantityOf(variantId) + 1, std::move(candidate));
}

QCoro::Task<> CartNotifier::setQuantity(std::int64_t variantId, std::int64_t quantity, std::optional<CartLine> templ)
{
    Change change;
    change.variantId = variantId;
    change.quantity = quantity;
    change.templ = std::move(templ);
    const CartState before = state();
    const bool signedIn = online();
    if (signedIn) {
        // With nothing pending, the cart on screen is what a refusal goes back to. With changes
        // already waiting it includes them, so the older base has to stay.
        if (m_pending.isEmpty())
            m_confirmed = before;
        change.id = ++m_lastChangeId;
        m_pending.append(change);
    }
    setState(before.copyWith({.lines = applied(before.lines, change), .clearTotal = true}));

    if (!signedIn) {
        co_await persistLocal();
        co_return;
    }
    co_await sendInTurn(std::move(change));
}

QCoro::Task<> CartNotifier::clear()
{
    const bool signedIn = online();
    if (signedIn) {
        // A clear queues like a quantity change: it goes out after the earlier ones, and a refusal
        // brings the lines back from m_confirmed.
        if (m_pending.isEmpty())
            m_confirmed = state();
        Change change;
        change.id = ++m_lastChangeId;
        change.clearAll = true;
        m_pending.append(change);
        setState(CartState::empty());
        co_await sendInTurn(std::move(change));
        co_return;
    }
    setState(CartState::empty());
    co_await m_store.clearCart();
}

QCoro::Task<QList<std::optional<ApiException>>> CartNotifier::addLines(QList<LineChange> lines)
{
    QPointer<CartNotifier> self(this);
    QList<std::optional<ApiException>> answers;
    for (LineChange &change : lines) {
        if (!self)
            break;
        try {
            co_await setQuantity(change.variantId, change.quantity, std::move(change.line));
            answers.append(std::nullopt);
        } catch (const ApiException &refusal) {
            answers.append(refusal);
        }
    }
    co_return answers;
}

QCoro::Task<> CartNotifier::refresh()
{
    if (!online())
        co_return;
    QPointer<CartNotifier> self(this);
    std::optional<ServerCart> answer;
    try {
        answer = co_await m_repository.cart();
    } catch (const ApiException &) {
        co_return;
    }
    // After a sign-out during the request, the account's cart must not reappear.
    if (self && online())
        fromServer(*answer);
}

// QVariantMap has string keys, so variant 42 with quantity 3 becomes "42": 3.
QVariantMap CartNotifier::quantitiesValue() const
{
    QVariantMap quantities;
    for (const CartLine &line : state().lines)
        quantities.insert(QString::number(line.variantId), qint64(line.quantity));
    return quantities;
}

QCoro::QmlTask CartNotifier::add(const QVariant &card, const QVariant &variant)
{
    // Any other type adds nothing, but the caller still gets a task that finishes, so its then()
    // runs.
    if (card.metaType() != QMetaType::fromType<ProductCard>())
        return qmlAction([]() -> QCoro::Task<> { co_return; }());
    std::optional<Variant> chosen;
    if (variant.metaType() == QMetaType::fromType<Variant>())
        chosen = variant.value<Variant>();
    return qmlAction(add(card.value<ProductCard>(), chosen));
}

QCoro::QmlTask CartNotifier::setQuantity(const QVariant &variantId, const QVariant &quantity)
{
    bool idOk = false;
    bool quantityOk = false;
    const qint64 id = variantId.toLongLong(&idOk);
    const qint64 count = quantity.toLongLong(&quantityOk);
    // Zero is the id that add() treats as no variant chosen. A quantity of 0 is let through, since
    // it removes the line.
    if (!idOk || !quantityOk || id == 0)
        return qmlAction([]() -> QCoro::Task<> { co_return; }());
    return qmlAction(setQuantity(std::int64_t(id), std::int64_t(count)));
}

QCoro::QmlTask CartNotifier::clearAll() { return qmlAction(clear()); }

} // namespace shop
