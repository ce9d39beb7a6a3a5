#include "providers/cart_notifier.h"

#include "providers/action_result.h"

#include "core/local_store.h"
#include "data/cart_repository.h"
#include "providers/detached.h"
#include "providers/session_notifier.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace shop {

CartNotifier::CartNotifier(const SessionNotifier &session, CartRepository &repository, const LocalStore &store,
                           QObject *parent)
    : Notifier<CartState>(CartState::initial(), parent), m_session(session), m_repository(repository), m_store(store)
{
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
    QList<CartLine> lines;
    lines.reserve(stored.size());
    for (const Json &line : stored)
        lines.append(CartLine::fromJson(line));
    setState(CartState{lines, std::nullopt, false});
}

QCoro::Task<> CartNotifier::persistLocal()
{
    QList<Json> lines;
    lines.reserve(state().lines.size());
    for (const CartLine &line : state().lines)
        lines.append(line.toJson());
    co_await m_store.writeCart(std::move(lines));
}

void CartNotifier::fromServer(const ServerCart &cart)
{
    QList<CartLine> lines;
    lines.reserve(cart.items.size());
    for (const CartItem &item : cart.items)
        lines.append(CartLine::ofServer(item));
    setState(CartState{lines, cart.total, false});
}

QCoro::Task<> CartNotifier::onSignedIn(bool merge)
{
    QPointer<CartNotifier> self(this);
    std::optional<ServerCart> answer;
    try {
        if (merge && !state().isEmpty()) {
            QList<CartMergeItem> items;
            for (const CartLine &line : state().lines)
                items.append({line.quantity, line.variantId});
            answer = co_await m_repository.merge(items);
        } else {
            answer = co_await m_repository.cart();
        }
    } catch (const ApiException &) {
        // The lines stay as they were and the guest cart stays stored.
    }
    if (!self)
        co_return;
    if (!answer) {
        setState(state().copyWith({.loading = false}));
        co_return;
    }
    fromServer(*answer);
    co_await m_store.clearCart();
}

void CartNotifier::onSignedOut() { setState(CartState::empty()); }

QCoro::Task<> CartNotifier::add(ProductCard card, std::optional<Variant> variant)
{
    CartLine candidate = CartLine::ofCard(card, variant);
    if (candidate.variantId == 0)
        co_return; // several variants and none chosen
    const std::int64_t variantId = candidate.variantId;
    co_await setQuantity(variantId, quantityOf(variantId) + 1, std::move(candidate));
}

QCoro::Task<> CartNotifier::setQuantity(std::int64_t variantId, std::int64_t quantity, std::optional<CartLine> templ)
{
    const CartState rollback = state();
    QList<CartLine> lines = rollback.lines;
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [variantId](const CartLine &line) { return line.variantId == variantId; });
    if (quantity > 0) {
        if (found != lines.end())
            *found = found->copyWith(std::max<std::int64_t>(1, std::min(quantity, found->maxQuantity)));
        else if (templ)
            lines.append(templ->copyWith(quantity));
    } else if (found != lines.end()) {
        lines.erase(found);
    }
    setState(rollback.copyWith({.lines = lines, .clearTotal = true}));

    if (!online()) {
        co_await persistLocal();
        co_return;
    }
    // The server gets the quantity as asked and applies its own limits.
    if (quantity > 0)
        co_await applyServerChange(m_repository.setQuantity(variantId, quantity), rollback);
    else
        co_await applyServerChange(m_repository.remove(variantId), rollback);
}

QCoro::Task<> CartNotifier::clear()
{
    const CartState rollback = state();
    setState(CartState::empty());
    if (!online()) {
        co_await m_store.clearCart();
        co_return;
    }
    co_await applyServerChange(m_repository.clear(), rollback);
}

QCoro::Task<> CartNotifier::applyServerChange(QCoro::Task<ServerCart> change, CartState rollback)
{
    QPointer<CartNotifier> self(this);
    std::optional<ServerCart> answer;
    try {
        answer = co_await std::move(change);
    } catch (const ApiException &) {
        if (self)
            setState(rollback);
        throw;
    }
    if (self)
        fromServer(*answer);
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
    if (self && online())
        fromServer(*answer);
}

QVariantMap CartNotifier::quantitiesValue() const
{
    QVariantMap quantities;
    for (const CartLine &line : state().lines)
        quantities.insert(QString::number(line.variantId), qint64(line.quantity));
    return quantities;
}

QCoro::QmlTask CartNotifier::add(const QVariant &card, const QVariant &variant)
{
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
    if (!idOk || !quantityOk || id == 0)
        return qmlAction([]() -> QCoro::Task<> { co_return; }());
    return qmlAction(setQuantity(std::int64_t(id), std::int64_t(count)));
}

QCoro::QmlTask CartNotifier::clearAll() { return qmlAction(clear()); }

} // namespace shop
