/*
 * Stateless functions that turn units, lines and the sign-in state into the cart screen's texts,
 * route and yes-or-no answers.
 */
#include "features/cart/cart_rules.h"

#include "core/money.h"
#include "core/plural.h"
#include "router/routes.h"

#include <algorithm>

namespace shop::cart {

QString title(qint64 units, bool hasLines)
{
    return hasLines ? QStringLiteral("Корзина · %1").arg(units) : QStringLiteral("Корзина");
}

QString unitsText(qint64 units)
{
    return plural(units, QStringLiteral("товар"), QStringLiteral("товара"), QStringLiteral("товаров"));
}

QString lineSum(const CartLine &line) { return Money::format(double(line.quantity) * line.price); }

QString unitPriceLine(const CartLine &line)
{
    if (line.quantity <= 1)
        return {};
    return Money::format(line.price) + QStringLiteral(" × ") + QString::number(line.quantity);
}

bool canCheckout(const QList<CartLine> &lines)
{
    // all_of is true for an empty list, so emptiness is tested separately.
    return !lines.isEmpty()
        && std::all_of(lines.cbegin(), lines.cend(), [](const CartLine &line) { return line.purchasable; });
}

QString checkoutLabel(bool signedIn)
{
    return signedIn ? QStringLiteral("Оформить заказ") : QStringLiteral("Войти и оформить");
}

QString checkoutRoute(bool signedIn) { return signedIn ? Routes::checkout() : Routes::login(Routes::checkout()); }

// In a row 300 wide, -120 removes and -119 does not. Without the width test, a row of width 0
// would go at offset 0.
bool swipeRemoves(double offset, double width) { return width > 0 && offset <= -0.4 * width; }

} // namespace shop::cart
