/*
 * Holds the quantities typed into the variant grid, keyed by variant id, and sends them to the
 * cart line by line. Any change of product or cart goes through `rebuild`, which makes the grid
 * anew and lowers quantities to the new limits. Key presses and clicks end in `setQuantity` or
 * `setCurrent`, which work on cell indexes counted row after row. `addAllTask` takes a snapshot of
 * the lines, awaits the cart for each one and then publishes either a report or the `added`
 * signal.
 */
#include "features/product/variant_grid_model.h"

#include "core/api_exception.h"
#include "models/cart.h"
#include "providers/app_scope.h"
#include "providers/detached.h"

namespace shop {

VariantGridModel::VariantGridModel(QObject *parent) : VariantGridModel(AppScope::current(), parent) {}

VariantGridModel::VariantGridModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    // What the cart holds is taken off each cell's limit.
    if (scope)
        connect(scope->cart(), &NotifierBase::stateChanged, this, &VariantGridModel::rebuild);
}

QVariant VariantGridModel::productValue() const { return m_product ? QVariant::fromValue(*m_product) : QVariant(); }

void VariantGridModel::setProduct(const QVariant &product)
{
    // A value of another type is ignored and the product held so far stays.
    if (product.metaType() == QMetaType::fromType<Product>())
        setProduct(product.value<Product>());
}

void VariantGridModel::setProduct(const Product &product)
{
    // The same card id means a reload: typed quantities, the current cell and the report survive
    // it, and `rebuild` then fits the quantities to the new stock.
    const bool same = m_product && m_product->card.id == product.card.id;
    m_product = product;
    if (!same) {
        m_quantities.clear();
        m_current = -1;
        m_report.clear();
        m_reportTitle.clear();
        emit reportChanged();
    }
    // The grid comes before the signal, because the properties notified by `productChanged` (rows,
    // columns, axes, offered) read `m_grid`.
    rebuild();
    emit productChanged();
}

void VariantGridModel::rebuild()
{
    QHash<std::int64_t, std::int64_t> inCart;
    if (m_scope) {
        for (const CartLine &line : m_scope->cart()->state().lines)
            inCart.insert(line.variantId, line.quantity);
    }
    m_grid = m_product ? grid::build(*m_product, inCart) : grid::Grid{};
    // A quantity never stays over what can be added now.
    for (const grid::Cell &cell : std::as_const(m_grid.cells)) {
        // Only ids already typed are touched, so the hash gains no entries here. With 5 typed and
        // a limit now at 3, 3 is kept; a later rise of the limit does not bring the 5 back.
        if (cell.variant && m_quantities.contains(cell.variant->id))
            m_quantities[cell.variant->id] = std::min(m_quantities.value(cell.variant->id), cell.limit);
    }
    emit cellsChanged();
}

std::int64_t VariantGridModel::quantityAt(qsizetype index) const
{
    // A combination without a variant has no id to look up and counts as 0, as does a variant with
    // nothing typed.
    if (index < 0 || index >= m_grid.cells.size() || !m_grid.cells.at(index).variant)
        return 0;
    return m_quantities.value(m_grid.cells.at(index).variant->id);
}

QVariantList VariantGridModel::cells() const
{
    QVariantList out;
    const qsizetype columns = m_grid.columns.size();
    for (qsizetype i = 0; i < m_grid.cells.size(); ++i) {
        const grid::Cell &cell = m_grid.cells.at(i);
        // Cells lie row after row: with 3 columns, index 4 is row 4 / 3 = 1, column 4 % 3 = 1. An
        // empty grid never enters the loop, so there is no division by zero.
        const QString label = m_grid.rows.at(i / columns) + QStringLiteral(", ") + m_grid.columns.at(i % columns);
        const std::int64_t quantity = quantityAt(i);
        const QString stock = grid::stockText(cell);
        out << QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("enabled"), cell.enabled()},
                           {QStringLiteral("stock"), stock},
                           {QStringLiteral("quantity"), qint64(quantity)},
                           {QStringLiteral("limit"), qint64(cell.limit)},
                           {QStringLiteral("name"), label + QStringLiteral(": ") + QString::number(quantity)
                                                        + QStringLiteral(" шт., ") + stock}};
    }
    return out;
}

int VariantGridModel::totalUnits() const
{
    std::int64_t total = 0;
    // Counts through `payload`, so the button shows exactly the units that an add would send.
    for (const grid::Line &line : grid::payload(m_grid, m_quantities))
        total += line.quantity;
    return int(total);
}

QString VariantGridModel::addLabel() const
{
    const int total = totalUnits();
    return total > 0 ? QStringLiteral("В корзину · %1 шт.").arg(total) : QStringLiteral("В корзину");
}

void VariantGridModel::setCurrent(qsizetype index)
{
    // Set before the early return, so that clicking the current cell again also makes the next
    // digit start a new number.
    m_fresh = true;
    if (index == m_current)
        return;
    m_current = index;
    emit currentChanged();
}

void VariantGridModel::setQuantity(qsizetype index, std::int64_t quantity)
{
    // The enabled check also guards the variant's dereference below.
    if (index < 0 || index >= m_grid.cells.size() || !m_grid.cells.at(index).enabled())
        return;
    const grid::Cell &cell = m_grid.cells.at(index);
    const std::int64_t bounded = std::clamp<std::int64_t>(quantity, 0, cell.limit);
    // `value` gives 0 for an absent id, hence the `contains`: a first 0 is still stored.
    if (m_quantities.value(cell.variant->id) == bounded && m_quantities.contains(cell.variant->id))
        return;
    m_quantities.insert(cell.variant->id, bounded);
    emit cellsChanged();
}

void VariantGridModel::select(int index)
{
    if (index >= 0 && index < m_grid.cells.size() && m_grid.cells.at(index).enabled())
        setCurrent(index);
}

void VariantGridModel::move(int dx, int dy) { setCurrent(grid::step(m_grid, m_current, dx, dy)); }

void VariantGridModel::typeDigit(int digit)
{
    // Typing with no current cell enters the first open one; if there is none, the digit is
    // dropped.
    if (m_current < 0)
        setCurrent(grid::step(m_grid, -1, 0, 0));
    if (m_current < 0)
        return;
    const grid::Cell &cell = m_grid.cells.at(m_current);
    // `m_fresh` is read here and cleared after, so typing 1 then 2 gives 1, then 12, if the limit
    // allows it.
    setQuantity(m_current, grid::typed(quantityAt(m_current), digit, m_fresh, cell.limit));
    m_fresh = false;
}

void VariantGridModel::erase()
{
    if (m_current < 0)
        return;
    // Integer division drops the last digit: 12 becomes 1, and 7 becomes 0. The next digit is then
    // appended to what is left.
    setQuantity(m_current, quantityAt(m_current) / 10);
    m_fresh = false;
}

void VariantGridModel::change(int index, int delta)
{
    setQuantity(index, quantityAt(index) + delta);
    // After a step by the buttons, a typed digit replaces the number instead of extending it.
    m_fresh = true;
}

void VariantGridModel::addAll() { runDetached(addAllTask()); }

QCoro::Task<> VariantGridModel::addAllTask()
{
    // The lines are copied before the first await. Each cart change runs `rebuild`, which lowers
    // limits and typed quantities, but what is being sent stays as it was at the click.
    const QList<grid::Line> lines = grid::payload(m_grid, m_quantities);
    if (m_busy || lines.isEmpty() || !m_scope || !m_product)
        co_return;
    // The model, the cart or the product may change or vanish during an await, so the first two
    // are watched through QPointer and the product is copied.
    QPointer<VariantGridModel> self(this);
    QPointer<CartNotifier> cart(m_scope->cart());
    const Product product = *m_product;
    m_busy = true;
    emit busyChanged();

    // One change per line, each sent once the one before has its answer: the
    // shop has no call that adds several lines at once.
    QList<grid::Outcome> outcomes;
    for (const grid::Line &line : lines) {
        grid::Outcome outcome{line};
        const auto variant = std::find_if(product.variants.cbegin(), product.variants.cend(),
                                          [&](const Variant &v) { return v.id == line.variantId; });
        if (!cart || variant == product.variants.cend())
            co_return;
        try {
            // The cart takes a total, not an increment: with 2 in the cart and 3 typed, 5 is sent.
            // The held quantity is read anew for each line.
            co_await cart->setQuantity(line.variantId, cart->quantityOf(line.variantId) + line.quantity,
                                       CartLine::ofCard(product.card, *variant));
            outcome.added = true;
        } catch (const ApiException &e) {
            // A refusal is recorded and the loop goes on, so one refused line does not stop those
            // after it.
            outcome.message = e.message();
        }
        // Members may be touched only after this check, since the sheet can be destroyed during
        // the await.
        if (!self)
            co_return;
        outcomes << outcome;
    }

    // What went in is typed no more; a refused line stays as it was typed.
    bool allAdded = true;
    m_report.clear();
    for (const grid::Outcome &outcome : std::as_const(outcomes)) {
        if (outcome.added)
            m_quantities.remove(outcome.line.variantId);
        allAdded = allAdded && outcome.added;
        m_report << QVariantMap{{QStringLiteral("text"), grid::outcomeText(outcome)},
                                {QStringLiteral("added"), outcome.added}};
    }
    m_reportTitle = allAdded ? QString() : grid::partialText(outcomes);
    // The report is for adds with refusals; when every line went in, the `added` text says it all.
    if (allAdded)
        m_report.clear();
    m_busy = false;
    emit busyChanged();
    emit reportChanged();
    emit cellsChanged();
    if (allAdded)
        emit added(grid::addedText(outcomes));
}

} // namespace shop
