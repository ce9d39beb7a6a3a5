/*
 * Decides what ordering again does to the cart and what the shopper is told, without any requests
 * of its own. The slugs to read come first, the plan is then made from the pages read and the
 * cart's state, and the outcome joins that plan with the cart's answers. Lines that cannot be
 * added are counted by reason along the way, and the toast is worded from those counts alone.
 */
#include "providers/order_again_rules.h"

#include "core/plural.h"

#include <algorithm>

namespace shop::again {

namespace {

// Compared word for word with the refusal's message, so a different wording would be counted as a
// failure instead of a sold-out product.
const QString kSoldOutRefusal = QStringLiteral("Этого товара сейчас нет в наличии.");

// The pointer leads into the given product and is valid only as long as that product is.
const Variant *variantOf(const Product &product, std::int64_t id)
{
    const auto found = std::find_if(product.variants.cbegin(), product.variants.cend(),
                                    [id](const Variant &v) { return v.id == id; });
    return found == product.variants.cend() ? nullptr : &*found;
}

} // namespace

// Skips the lines that plan can settle without a page, and names each page once even when several
// lines share it.
QStringList slugsToRead(const QList<OrderItem> &items)
{
    QStringList slugs;
    for (const OrderItem &item : items) {
        if (item.slug && !item.slug->isEmpty() && item.variantId && item.quantity > 0 && !slugs.contains(*item.slug))
            slugs << *item.slug;
    }
    return slugs;
}

Plan plan(const QList<OrderItem> &items, const ProductsRead &products, const CartState &cart)
{
    Plan out;
    for (const OrderItem &item : items) {
        if (item.quantity <= 0)
            continue;
        // A line that names no page or no variant cannot be found again.
        if (!item.slug || item.slug->isEmpty() || !item.variantId) {
            ++out.soldOut;
            continue;
        }
        // Two kinds of absence differ: no entry means the read failed, while an entry holding
        // nothing means the shop no longer has the product, which counts as sold out below.
        const auto read = products.constFind(*item.slug);
        if (read == products.cend()) {
            ++out.unread;
            continue;
        }
        const Variant *variant = *read ? variantOf(**read, *item.variantId) : nullptr;
        if (!variant || !variant->purchasable) {
            ++out.soldOut;
            continue;
        }
        const std::int64_t limit = CartLine::guestLimit(variant->available);
        // Order lines of the same variant share one change, so the second builds on the quantity
        // the first has reached and the limit holds for their sum.
        auto same = std::find_if(out.changes.begin(), out.changes.end(),
                                 [variant](const CartChange &c) { return c.variantId == variant->id; });
        if (same == out.changes.end()) {
            CartChange change;
            change.variantId = variant->id;
            // The quantity is the total the cart line should reach, so it starts from what the
            // cart already holds; added tracks the increase alone.
            change.quantity = cart.quantityOf(variant->id);
            change.line = CartLine::ofCard((*read)->card, *variant);
            out.changes.append(change);
            // Appending may move the list's storage, so the iterator is taken afresh.
            same = out.changes.end() - 1;
        }
        const std::int64_t before = same->quantity;
        // With 2 in the cart, 5 ordered and a limit of 4, this is min(7, 4) = 4, so 2 are added
        // and the line counts as cut. With 6 already there it is min(11, 6) = 6: the inner max
        // keeps a cart above the limit from being lowered.
        same->quantity = std::min(before + item.quantity, std::max(limit, before));
        same->added += same->quantity - before;
        same->ordered += item.quantity;
        // Counts order lines, not units, and stays counted even if the change is dropped below for
        // adding nothing.
        if (same->quantity - before < item.quantity)
            ++out.cut;
    }
    // A variant the cart holds up to its stock already gets no change.
    out.changes.removeIf([](const CartChange &c) { return c.added <= 0; });
    return out;
}

Outcome outcome(const Plan &plan, const QList<std::optional<ApiException>> &answers)
{
    Outcome out;
    out.soldOut = plan.soldOut;
    out.cut = plan.cut;
    // Pages that could not be read count as failures but bring no message.
    out.failed = plan.unread;
    for (qsizetype i = 0; i < plan.changes.size(); ++i) {
        const std::optional<ApiException> refusal = answers.value(i);
        // An empty answer means the cart took the change.
        if (!refusal) {
            out.addedUnits += plan.changes.at(i).added;
        } else if (refusal->message() == kSoldOutRefusal) {
            ++out.soldOut;
        } else {
            ++out.failed;
            // Only the first reason is kept, so the toast quotes one message however many lines
            // failed.
            if (out.firstFailure.isEmpty())
                out.firstFailure = refusal->message();
        }
    }
    return out;
}

QString toastText(const Outcome &o)
{
    QStringList problems;
    if (o.soldOut > 0)
        problems << plural(o.soldOut, QStringLiteral("товар закончился"), QStringLiteral("товара закончились"),
                           QStringLiteral("товаров закончились"));
    if (o.cut > 0)
        problems << QStringLiteral("для ")
                        + plural(o.cut, QStringLiteral("товара"), QStringLiteral("товаров"), QStringLiteral("товаров"))
                        + QStringLiteral(" в наличии меньше, чем в заказе");
    if (o.failed > 0)
        problems << plural(o.failed, QStringLiteral("товар не удалось добавить"), QStringLiteral("товара не удалось добавить"),
                           QStringLiteral("товаров не удалось добавить"))
                        + (o.firstFailure.isEmpty() ? QString() : QStringLiteral(": ") + o.firstFailure);
    const QString rest = problems.join(QStringLiteral(", "));
    if (o.addedUnits > 0) {
        const QString added = QStringLiteral("Добавлено в корзину: ")
                              + plural(o.addedUnits, QStringLiteral("товар"), QStringLiteral("товара"), QStringLiteral("товаров"));
        // The problems become a sentence of their own here, so their first letter is raised: "для"
        // turns into "Для".
        return rest.isEmpty() ? added : added + QStringLiteral(". ") + rest.left(1).toUpper() + rest.mid(1);
    }
    // No problems and nothing added happens for an order without lines, or with no quantity above
    // zero.
    return rest.isEmpty() ? QStringLiteral("Ничего не добавлено") : QStringLiteral("Ничего не добавлено: ") + rest;
}

} // namespace shop::again
