#pragma once
// Ordering again: which lines of a past order still go into the cart, with
// how many units, and what the shopper is told afterwards. A line goes in
// when its variant is still sold (the product's page names it and it is in
// stock or made to order); its units are added to what the cart holds of it
// already, up to the stock; lines of the same variant count together.
#include "core/api_exception.h"
#include "models/cart.h"
#include "models/order.h"
#include "models/product.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace shop::again {

// One change the cart gets: the variant's new quantity, and the line shown
// until the shop answers.
struct CartChange {
    std::int64_t variantId = 0;
    std::int64_t quantity = 0;
    std::int64_t added = 0; // units over what the cart held
    std::int64_t ordered = 0;
    CartLine line;
};

struct Plan {
    QList<CartChange> changes;
    qsizetype soldOut = 0; // lines no longer sold
    qsizetype cut = 0;     // lines with fewer units than ordered (the stock, or the cart has them already)
    qsizetype unread = 0;  // lines whose product could not be read now
};

// The products by slug as read now; a slug mapped to none is a product the
// shop no longer has. A slug missing from `products` could not be read.
using ProductsRead = QHash<QString, std::optional<Product>>;

// The distinct product pages an order's lines need, in the order's order.
QStringList slugsToRead(const QList<OrderItem> &items);

Plan plan(const QList<OrderItem> &items, const ProductsRead &products, const CartState &cart);

// What the cart said to the changes, in their order: none for one taken.
struct Outcome {
    std::int64_t addedUnits = 0;
    qsizetype soldOut = 0;
    qsizetype cut = 0;
    qsizetype failed = 0;
    QString firstFailure; // the shop's message for a failure, for the toast
};

// A refusal that says the variant sold out meanwhile counts as sold out;
// another one as failed.
Outcome outcome(const Plan &plan, const QList<std::optional<ApiException>> &answers);

// "Добавлено в корзину: 3 товара. 2 товара закончились", "Ничего не
// добавлено: …" and the like.
QString toastText(const Outcome &outcome);

} // namespace shop::again
