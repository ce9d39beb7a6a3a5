/*
 * Turns the cart held by the scope's notifiers into rows and texts for QML, and passes the
 * shopper's actions back to the cart. A cart change first brings the row list in line with the new
 * state and then emits cartChanged, so bindings that re-read on that signal find the rows already
 * current. The texts are worked out on each read from the scope and the cart rules, with nothing
 * cached here but the rows. Actions do not touch the rows themselves: a new quantity shows once
 * the cart notifier reports a changed state.
 */
#include "features/cart/cart_model.h"

#include "core/money.h"
#include "features/cart/cart_rules.h"
#include "providers/action_result.h"
#include "providers/app_scope.h"

#include <QSet>

namespace shop {

int CartLineList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

QVariant CartLineList::data(const QModelIndex &index, int role) const
{
    // An index kept from before a removal can point past the end, so the row is checked against
    // the present size as well.
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const CartLine &line = m_lines.at(index.row());
    switch (role) {
    case LineRole:
        return QVariant::fromValue(line);
    case VariantIdRole:
        return qint64(line.variantId);
    case SumRole:
        return cart::lineSum(line);
    case UnitPriceRole:
        return cart::unitPriceLine(line);
    default:
        return {};
    }
}

QHash<int, QByteArray> CartLineList::roleNames() const
{
    return {{LineRole, "line"}, {VariantIdRole, "variantId"}, {SumRole, "sumText"}, {UnitPriceRole, "unitPriceText"}};
}

void CartLineList::setLines(const QList<CartLine> &lines)
{
    // An equal list emits nothing, so views and bindings stay untouched.
    if (lines == m_lines)
        return;
    const qsizetype before = m_lines.size();
    QSet<std::int64_t> kept;
    for (const CartLine &line : lines)
        kept.insert(line.variantId);
    // The variants present in both lists are collected twice, once in the old order and once in
    // the new. Row-by-row changes are possible only if both sequences agree. Old 1, 2, 3 and new
    // 1, 4, 3 both give 1, 3; new 3, 1 gives 3, 1 against 1, 3 and needs a reset.
    QList<std::int64_t> staying;
    for (const CartLine &line : std::as_const(m_lines)) {
        if (kept.contains(line.variantId))
            staying.append(line.variantId);
    }
    QList<std::int64_t> stayingInNew;
    QSet<std::int64_t> shown(staying.cbegin(), staying.cend());
    for (const CartLine &line : lines) {
        if (shown.contains(line.variantId))
            stayingInNew.append(line.variantId);
    }
    if (staying != stayingInNew || kept.size() != lines.size()) {
        // The lines that stay moved (or a variant shows twice): start over.
        beginResetModel();
        m_lines = lines;
        endResetModel();
    } else {
        // Going from the last row up keeps the numbers of the rows still to be checked unchanged
        // by a removal.
        for (int row = int(m_lines.size()) - 1; row >= 0; --row) {
            if (kept.contains(m_lines.at(row).variantId))
                continue;
            beginRemoveRows({}, row, row);
            m_lines.removeAt(row);
            endRemoveRows();
        }
        // What remains is the staying lines in their new order, so a row that does not match by
        // variant must be a new line. With 1, 3 left and 1, 4, 3 wanted, row 0 matches, 4 is
        // inserted at row 1, and 3 has moved to row 2 and matches there.
        for (int row = 0; row < lines.size(); ++row) {
            const CartLine &line = lines.at(row);
            if (row < m_lines.size() && m_lines.at(row).variantId == line.variantId) {
                if (!(m_lines.at(row) == line)) {
                    m_lines[row] = line;
                    emit dataChanged(index(row), index(row));
                }
                continue;
            }
            beginInsertRows({}, row, row);
            m_lines.insert(row, line);
            endInsertRows();
        }
    }
    // Compared with the size at the start, so replacing one line by another changes rows but not
    // the count.
    if (m_lines.size() != before)
        emit countChanged();
}

CartModel::CartModel(QObject *parent) : CartModel(AppScope::current(), parent) {}

CartModel::CartModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    // Without a scope nothing is connected and the getters fall back to the loading state.
    if (!scope)
        return;
    connect(scope->cart(), &NotifierBase::stateChanged, this, &CartModel::showCart);
    // The guest's note depends on the session but is announced through cartChanged, so a session
    // change has to emit both signals.
    connect(scope->session(), &NotifierBase::stateChanged, this, [this] {
        emit sessionChanged();
        emit cartChanged();
    });
    connect(scope->recent(), &NotifierBase::stateChanged, this, &CartModel::recentChanged);
    // The connections report only later changes, so the lines already in the cart are taken over
    // here.
    m_lines.setLines(scope->cart()->state().lines);
}

void CartModel::showCart()
{
    if (!m_scope)
        return;
    m_lines.setLines(m_scope->cart()->state().lines);
    emit cartChanged();
}

// With a scope exactly one of these three holds, because loading is ruled out before emptiness is
// asked; without one only loading does.
bool CartModel::showsLoading() const { return !m_scope || m_scope->cart()->loading(); }
bool CartModel::showsEmpty() const { return m_scope && !m_scope->cart()->loading() && m_scope->cart()->isEmpty(); }
bool CartModel::hasLines() const { return m_scope && !m_scope->cart()->loading() && !m_scope->cart()->isEmpty(); }

QString CartModel::title() const
{
    return m_scope ? cart::title(m_scope->cart()->count(), !m_scope->cart()->isEmpty()) : cart::title(0, false);
}

QString CartModel::unitsText() const { return cart::unitsText(m_scope ? m_scope->cart()->count() : 0); }
QString CartModel::totalText() const { return Money::format(m_scope ? m_scope->cart()->total() : 0); }
bool CartModel::canCheckout() const { return m_scope && cart::canCheckout(m_scope->cart()->state().lines); }
bool CartModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }
QString CartModel::checkoutLabel() const { return cart::checkoutLabel(signedIn()); }
bool CartModel::showsGuestNote() const { return hasLines() && !signedIn(); }
QString CartModel::checkoutRoute() const { return cart::checkoutRoute(signedIn()); }
QVariantList CartModel::recent() const { return m_scope ? m_scope->recent()->cardsValue() : QVariantList(); }

QCoro::QmlTask CartModel::setQuantity(qint64 variantId, qint64 quantity)
{
    // The caller still gets a task to wait on, one whose coroutine ends at once.
    if (!m_scope)
        return qmlAction([]() -> QCoro::Task<> { co_return; }());
    // A negative quantity is raised to 0, which removes the line: -2 is sent as 0.
    return qmlAction(m_scope->cart()->setQuantity(std::int64_t(variantId), std::int64_t(std::max<qint64>(quantity, 0))));
}

QCoro::QmlTask CartModel::remove(qint64 variantId) { return setQuantity(variantId, 0); }

QCoro::QmlTask CartModel::clear()
{
    if (!m_scope)
        return qmlAction([]() -> QCoro::Task<> { co_return; }());
    return qmlAction(m_scope->cart()->clear());
}

bool CartModel::swipeRemoves(double offset, double width) const { return cart::swipeRemoves(offset, width); }

} // namespace shop
