#pragma once
// The rules of the size-and-colour grid: a product with two choice groups is
// laid out as a table of quantities, one cell per combination of values (rows
// the first group, columns the second); a cell is open only when a variant
// has that combination and can still be added. The quantities typed, the
// keys that move between cells, what "В корзину" sends and how its outcome
// reads are all here, where tests reach them.
#include "models/product.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace shop::grid {

struct Cell {
    std::optional<Variant> variant; // none: no variant has this combination
    std::int64_t inCart = 0;        // units of the variant already in the cart
    // The most that can be added now: the stock (or the line limit for goods
    // made to order) less what the cart holds; 0 for what is not sold.
    std::int64_t limit = 0;
    bool enabled() const { return variant && limit > 0; }
};

struct Grid {
    QString rowAxis;    // the first group's name ("Размер")
    QString columnAxis; // the second's ("Цвет")
    QStringList rows;
    QStringList columns;
    QList<Cell> cells; // row after row
    qsizetype index(qsizetype row, qsizetype column) const { return row * columns.size() + column; }
};

// Whether the product is offered the grid: exactly two choice groups and more
// than one variant.
bool offersGrid(const Product &product);

// The grid of a product that offers one (an empty grid otherwise).
// `inCart` gives the units of a variant id the cart holds.
Grid build(const Product &product, const QHash<std::int64_t, std::int64_t> &inCart);

// A cell's stock line: "12 шт.", "Под заказ", "Нет в наличии", or "—" where
// no variant exists; "в корзине N" is added when the cart holds some.
QString stockText(const Cell &cell);

// The quantity after a digit is typed into a cell showing `current`:
// appended to it unless `fresh` (the cell was just entered: the digit starts
// a new number); a number over the limit starts again from the digit, and
// never goes over the limit. A closed cell stays 0.
std::int64_t typed(std::int64_t current, int digit, bool fresh, std::int64_t limit);

// The cell an arrow key leads to from `from`: the nearest open cell that way
// on the same row (dx) or column (dy); failing that, one on the nearest row or
// column that has an open cell that way, so no open cell is out of reach;
// `from` itself when there is none. From nowhere (-1), the first open cell.
qsizetype step(const Grid &grid, qsizetype from, int dx, int dy);

// One line of what "В корзину" sends.
struct Line {
    std::int64_t variantId = 0;
    std::int64_t quantity = 0; // units to add to what the cart holds
    QString label;             // "M, Синий"
};
// The open cells with a quantity, row after row, each within its limit.
QList<Line> payload(const Grid &grid, const QHash<std::int64_t, std::int64_t> &quantities);

// How one line went.
struct Outcome {
    Line line;
    bool added = false;
    QString message; // the shop's refusal, when not added
};
// The toast after every line went in: "В корзину добавлено 5 шт. (3 позиции)".
QString addedText(const QList<Outcome> &outcomes);
// The sheet's report line of one outcome: "M, Синий — 2 шт. добавлено" or
// "L, Белый — не добавлено: <the shop's message>".
QString outcomeText(const Outcome &outcome);
// The heading over the report when some line was refused:
// "Добавлено 2 из 3 позиций".
QString partialText(const QList<Outcome> &outcomes);

} // namespace shop::grid
