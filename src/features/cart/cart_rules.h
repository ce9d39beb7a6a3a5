#pragma once
// What the cart screen writes for the cart and its lines, kept out of QML so
// that tests reach it.
#include "models/cart.h"

#include <QList>
#include <QString>

namespace shop::cart {

// "Корзина" for no lines, else "Корзина · " and the number of units.
QString title(qint64 units, bool hasLines);
// The summary's count of units: "1 товар", "3 товара", "5 товаров".
QString unitsText(qint64 units);
// What a line costs: its price times its quantity, as money.
QString lineSum(const CartLine &line);
// Under the sum of a line of more than one unit: the unit price " × " the
// quantity; empty for a single unit.
QString unitPriceLine(const CartLine &line);
// Checkout is possible only when every line can be ordered (and there is one).
bool canCheckout(const QList<CartLine> &lines);
QString checkoutLabel(bool signedIn);
// Where the summary's button leads: the checkout, or for a guest the sign-in
// page that continues to the checkout.
QString checkoutRoute(bool signedIn);
// Whether a row let go after sliding `offset` px towards the start (a
// negative number) goes: past 40 % of its width.
bool swipeRemoves(double offset, double width);

} // namespace shop::cart
