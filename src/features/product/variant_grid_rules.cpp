/*
 * Pure functions behind the variant grid: they build the cells from a product and the cart, work
 * out typing and arrow keys, and form the lines to send and the texts to show. `build` lays the
 * cells out row after row with one for every combination, and the others rely on that layout to
 * turn an index into a row and a column. `payload` turns cells and typed quantities into lines,
 * whose outcomes the text functions at the end describe.
 */
#include "features/product/variant_grid_rules.h"

#include "core/plural.h"
#include "models/cart.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace shop::grid {

namespace {

// The value id a variant has for an attribute, if any.
std::optional<std::int64_t> valueOf(const Variant &variant, std::int64_t attributeId)
{
    std::optional<std::int64_t> found;
    for (const AttributeValueRef &ref : variant.values) {
        if (ref.attributeId == attributeId)
            found = ref.valueId; // a later value of the same attribute wins, as on the page
    }
    return found;
}

QString units(std::int64_t count) { return QString::number(count) + QStringLiteral(" шт."); }

QString positions(qsizetype count)
{
    return plural(count, QStringLiteral("позиция"), QStringLiteral("позиции"), QStringLiteral("позиций"));
}

} // namespace

// A single variant leaves nothing to choose between, and the grid has room for exactly two axes:
// one for rows, one for columns.
bool offersGrid(const Product &product) { return product.variants.size() > 1 && product.axes().size() == 2; }

Grid build(const Product &product, const QHash<std::int64_t, std::int64_t> &inCart)
{
    Grid grid;
    // An empty grid is the answer for a product that does not fit; callers see it by its lack of
    // cells.
    if (!offersGrid(product))
        return grid;
    const QList<ProductAxis> axes = product.axes();
    const ProductAxis &rows = axes.at(0);
    const ProductAxis &columns = axes.at(1);
    grid.rowAxis = rows.name;
    grid.columnAxis = columns.name;
    for (const AttributeValueRef &value : rows.values)
        grid.rows << value.value;
    for (const AttributeValueRef &value : columns.values)
        grid.columns << value.value;
    for (const AttributeValueRef &row : rows.values) {
        for (const AttributeValueRef &column : columns.values) {
            Cell cell;
            // The first variant with the combination, as the page's chips pick.
            const auto match = std::find_if(product.variants.cbegin(), product.variants.cend(), [&](const Variant &v) {
                return valueOf(v, rows.attributeId) == row.valueId && valueOf(v, columns.attributeId) == column.valueId;
            });
            if (match != product.variants.cend()) {
                cell.variant = *match;
                cell.inCart = inCart.value(match->id);
                // The limit is what can still be added: if the cart allows 5 of the variant and
                // holds 2, it is 3. Should the cart hold more than is allowed now, the limit is 0,
                // not negative.
                if (match->purchasable)
                    cell.limit = std::max<std::int64_t>(0, CartLine::guestLimit(match->available) - cell.inCart);
            }
            // Appended even when no variant matches, as a skipped combination would shift the
            // index of every cell after it.
            grid.cells.append(cell);
        }
    }
    return grid;
}

QString stockText(const Cell &cell)
{
    if (!cell.variant)
        return QStringLiteral("—");
    // The count is the whole stock, with the cart's share named beside it and not subtracted: 8 in
    // stock with 2 in the cart reads "8 шт., в корзине 2". Only at zero stock does `purchasable`
    // decide between made to order and not sold.
    QString text = cell.variant->available > 0 ? units(cell.variant->available)
                   : cell.variant->purchasable ? QStringLiteral("Под заказ")
                                               : QStringLiteral("Нет в наличии");
    if (cell.inCart > 0)
        text += QStringLiteral(", в корзине ") + QString::number(cell.inCart);
    return text;
}

std::int64_t typed(std::int64_t current, int digit, bool fresh, std::int64_t limit)
{
    // A closed cell stays at 0; something that is no digit leaves the number as it was, within the
    // limit.
    if (limit <= 0 || digit < 0 || digit > 9)
        return limit <= 0 ? 0 : std::clamp<std::int64_t>(current, 0, limit);
    const std::int64_t appended = fresh ? digit : current * 10 + digit;
    if (appended <= limit)
        return appended;
    // A number that would pass the limit starts over from the digit just typed: with a limit of
    // 12, 3 followed by 5 would be 35, so it becomes 5. A digit above the limit itself gives the
    // limit: 7 with a limit of 3 gives 3.
    return std::min<std::int64_t>(digit, limit);
}

qsizetype step(const Grid &grid, qsizetype from, int dx, int dy)
{
    const qsizetype columns = grid.columns.size();
    if (columns == 0 || grid.cells.isEmpty())
        return -1;
    // No current cell, or an index outside the grid: any move enters the first open cell, and -1
    // says that there is none.
    if (from < 0 || from >= grid.cells.size()) {
        for (qsizetype i = 0; i < grid.cells.size(); ++i) {
            if (grid.cells.at(i).enabled())
                return i;
        }
        return -1;
    }
    if (dx == 0 && dy == 0)
        return from;
    // Among the open cells that way, the one on the same line nearest; else
    // the nearest line that has one, so that every open cell can be reached.
    const qsizetype row = from / columns;
    const qsizetype column = from % columns;
    qsizetype best = from;
    std::pair<qsizetype, qsizetype> bestDistance{-1, -1};
    for (qsizetype i = 0; i < grid.cells.size(); ++i) {
        if (!grid.cells.at(i).enabled())
            continue;
        // `along` is the distance in the direction of the key, positive ahead and negative behind;
        // `across` is how many lines to the side the cell lies. When both `dx` and `dy` are given,
        // `dx` decides.
        const qsizetype along = dx != 0 ? (i % columns - column) * (dx > 0 ? 1 : -1) : (i / columns - row) * (dy > 0 ? 1 : -1);
        const qsizetype across = dx != 0 ? std::abs(i / columns - row) : std::abs(i % columns - column);
        if (along <= 0)
            continue;
        const std::pair<qsizetype, qsizetype> distance{across, along};
        // Pairs compare by `across` first, so the same line wins however far the cell: going right
        // from index 0 with 3 columns, open cell 2 at (0, 2) beats open cell 4 at (1, 1). Equal
        // distances keep the earlier cell.
        if (bestDistance.first < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    // With no open cell that way this is still `from`, so the keyboard stays put.
    return best;
}

QList<Line> payload(const Grid &grid, const QHash<std::int64_t, std::int64_t> &quantities)
{
    QList<Line> lines;
    for (qsizetype i = 0; i < grid.cells.size(); ++i) {
        const Cell &cell = grid.cells.at(i);
        if (!cell.enabled())
            continue;
        // Capped again by the cell's limit, so a line never asks for more than can be added; an id
        // with nothing typed gives 0 and is skipped.
        const std::int64_t quantity = std::min(quantities.value(cell.variant->id), cell.limit);
        if (quantity <= 0)
            continue;
        const qsizetype columns = grid.columns.size();
        // The variant's own label goes first; without one the line is named by its row and column
        // values.
        lines.append({cell.variant->id, quantity,
                      cell.variant->label.value_or(grid.rows.at(i / columns) + QStringLiteral(", ") + grid.columns.at(i % columns))});
    }
    return lines;
}

QString addedText(const QList<Outcome> &outcomes)
{
    std::int64_t total = 0;
    qsizetype lines = 0;
    for (const Outcome &outcome : outcomes) {
        // Refused lines count neither as units nor as positions.
        if (outcome.added) {
            total += outcome.line.quantity;
            ++lines;
        }
    }
    return QStringLiteral("В корзину добавлено ") + units(total) + QStringLiteral(" (") + positions(lines) + QLatin1Char(')');
}

QString outcomeText(const Outcome &outcome)
{
    const QString head = outcome.line.label + QStringLiteral(" — ");
    if (outcome.added)
        return head + units(outcome.line.quantity) + QStringLiteral(" добавлено");
    return head + QStringLiteral("не добавлено: ") + outcome.message;
}

QString partialText(const QList<Outcome> &outcomes)
{
    const qsizetype added = std::count_if(outcomes.cbegin(), outcomes.cend(), [](const Outcome &o) { return o.added; });
    // "из 3 позиций": the genitive after "из" takes the plural's "many" form
    // for every count but those ending in 1.
    const qsizetype all = outcomes.size();
    // 1 and 21 take "позиции", while 11 and 111 end in 1 too but take "позиций", hence the second
    // test.
    const QString noun = (all % 10 == 1 && all % 100 != 11) ? QStringLiteral("позиции") : QStringLiteral("позиций");
    return QStringLiteral("Добавлено %1 из %2 %3").arg(added).arg(all).arg(noun);
}

} // namespace shop::grid
