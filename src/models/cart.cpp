/*
 * Reads cart lines from the server's JSON and from a guest's stored cart, and works out counts,
 * totals and merge losses from them. Server items become CartLine through ofServer, while added
 * products go through ofCard; both end up in the same CartState. States are changed by copying, so
 * a state already handed out keeps its values. The merge functions work in two steps:
 * mergeShortfalls finds the lines that were cut, and mergeShortfallNotice words them for the
 * shopper.
 */
#include "cart.h"
#include "core/plural.h"

#include <algorithm>
#include <limits>

namespace shop {

namespace {
// Quantities come from stored or server data; a sum that would overflow stops
// at the limit instead.
qint64 addSaturating(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // The builtin returns true on overflow.
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which limit was crossed.
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
} // namespace

CartItem CartItem::fromJson(const Json &map)
{
    CartItem i;
    i.variantId = _int(field(map, "variant_id"));
    i.productId = _int(field(map, "product_id"));
    i.quantity = _int(field(map, "quantity"));
    i.price = _double(field(map, "price"));
    i.name = _text(field(map, "name"));
    i.slug = _text(field(map, "slug"));
    i.emoji = _str(field(map, "emoji"));
    i.photoUrl = _webUrl(field(map, "photo_url"));
    i.variantLabel = _str(field(map, "variant_label"));
    i.available = _int(field(map, "available"));
    i.purchasable = _bool(field(map, "purchasable"), true);
    i.maxQuantity = _int(field(map, "max_quantity"), 99);
    return i;
}

ServerCart ServerCart::fromJson(const Json &map)
{
    // The total is taken as sent, not summed from the items, so it can differ from price times
    // quantity.
    return {_list(field(map, "items"), &CartItem::fromJson, maxItems), _double(field(map, "total"))};
}

CartLine CartLine::fromJson(const Json &map)
{
    // The stored cart is only ever written by toJson; values of another type
    // still read leniently rather than dropping the shopper's line.
    CartLine l;
    l.variantId = _int(field(map, "variant_id"));
    l.productId = _int(field(map, "product_id"));
    l.name = _text(field(map, "name"));
    l.slug = _text(field(map, "slug"));
    l.emoji = _str(field(map, "emoji"));
    l.photoUrl = _webUrl(field(map, "photo_url"));
    l.variantLabel = _str(field(map, "variant_label"));
    l.price = _double(field(map, "price"));
    l.quantity = _int(field(map, "quantity"), 1);
    l.available = _int(field(map, "available"));
    l.purchasable = _bool(field(map, "purchasable"), true);
    // The maximum is derived again from the stored stock: 5 available gives 5, while 0 or 250
    // gives 99.
    l.maxQuantity = CartLine::guestLimit(l.available);
    return l;
}

Json CartLine::toJson() const
{
    // The keys must match those that fromJson reads; a new stored field has to be added in both
    // places.
    Json j = Json::object();
    j["variant_id"] = variantId;
    j["product_id"] = productId;
    j["name"] = utf8(name);
    j["slug"] = utf8(slug);
    j["emoji"] = orNull(emoji);
    j["photo_url"] = orNull(photoUrl);
    j["variant_label"] = orNull(variantLabel);
    j["price"] = price;
    j["quantity"] = quantity;
    j["available"] = available;
    j["purchasable"] = purchasable;
    return j;
}

std::int64_t CartLine::guestLimit(std::int64_t available)
{
    // No count known (made to order, or an old stored line): the shop's own
    // line limit; otherwise no more than the shop said it has.
    return available > 0 ? std::min(available, kLineLimit) : kLineLimit;
}

CartLine CartLine::ofServer(const CartItem &item)
{
    // The values are matched to members by position, so their order must follow the declarations
    // in CartLine, which differ from those in CartItem. Swapping two neighbours of the same type
    // would compile unnoticed. The server's own maximum is kept here instead of guestLimit.
    return {item.variantId, item.productId, item.name,  item.slug,     item.emoji,       item.photoUrl,
            item.variantLabel, item.price,  item.quantity, item.available, item.purchasable, item.maxQuantity};
}

CartLine CartLine::ofCard(const ProductCard &card, const std::optional<Variant> &variant)
{
    CartLine l;
    // With neither a chosen variant nor one on the card, the id becomes 0.
    l.variantId = variant ? variant->id : card.variantId.value_or(0);
    l.productId = card.id;
    l.name = card.name;
    l.slug = card.slug;
    l.emoji = card.emoji;
    l.photoUrl = card.photoUrl;
    if (variant)
        l.variantLabel = variant->label;
    l.price = variant ? variant->price : card.price;
    l.available = variant ? variant->available : card.available;
    l.purchasable = variant ? variant->purchasable : card.purchasable;
    l.quantity = 1;
    l.maxQuantity = guestLimit(l.available);
    return l;
}

CartLine CartLine::copyWith(std::int64_t newQuantity) const
{
    CartLine l = *this;
    l.quantity = newQuantity;
    return l;
}

const CartState &CartState::initial()
{
    // Built once on the first call and shared by reference afterwards. The values stand for lines,
    // serverTotal and loading, in declaration order.
    static const CartState state{{}, std::nullopt, true};
    return state;
}

const CartState &CartState::empty()
{
    static const CartState state{{}, std::nullopt, false};
    return state;
}

CartState CartState::copyWith(const Change &change) const
{
    CartState s = *this;
    // An absent list keeps the current lines, whereas a present but empty list removes them all.
    if (change.lines)
        s.lines = *change.lines;
    if (change.loading)
        s.loading = *change.loading;
    // An empty optional already means "keep" in a Change, so dropping the total needs its own
    // flag. Afterwards total() sums the lines again.
    if (change.clearTotal)
        s.serverTotal.reset();
    return s;
}

qint64 CartState::count() const
{
    qint64 units = 0;
    for (const CartLine &l : lines)
        units = addSaturating(units, l.quantity);
    return units;
}

double CartState::total() const
{
    // Tests for presence, not value: a server total of 0 is returned as it is. Without one, 2 ×
    // 150 and 1 × 99.5 give 399.5.
    if (serverTotal)
        return *serverTotal;
    double sum = 0.0;
    for (const CartLine &l : lines)
        sum += l.price * double(l.quantity);
    return sum;
}

qint64 CartState::quantityOf(qint64 variantId) const
{
    qint64 units = 0;
    for (const CartLine &l : lines) {
        // Adds up every line with this id, and yields 0 when there is none.
        if (l.variantId == variantId)
            units = addSaturating(units, l.quantity);
    }
    return units;
}

bool sameCart(const ServerCart &a, const ServerCart &b)
{
    // Equal sizes are checked first because the loop indexes both lists with the same i.
    if (a.items.size() != b.items.size() || a.total != b.total)
        return false;
    for (qsizetype i = 0; i < a.items.size(); ++i) {
        const CartItem &x = a.items.at(i);
        const CartItem &y = b.items.at(i);
        // Differences in name, photo or available stock do not count; the same lines in another
        // order do.
        if (x.variantId != y.variantId || x.quantity != y.quantity || x.price != y.price
            || x.purchasable != y.purchasable || x.maxQuantity != y.maxQuantity)
            return false;
    }
    return true;
}

QList<MergeShortfall> mergeShortfalls(const QList<CartLine> &guest, const ServerCart &merged)
{
    QList<MergeShortfall> out;
    for (const CartLine &line : guest) {
        // Stays 0 when the merged cart lacks the variant, which reports the line as left out
        // entirely. A guest's 5 against a merged 3 gives a shortfall of asked 5, got 3; a merged 7
        // gives none.
        std::int64_t got = 0;
        for (const CartItem &item : merged.items) {
            if (item.variantId == line.variantId)
                got = item.quantity;
        }
        // The account may have held the same goods already: only a line that
        // ends below what the guest alone had was cut.
        if (got < line.quantity)
            out.append({line.name, line.quantity, got});
    }
    return out;
}

QString mergeShortfallNotice(const QList<MergeShortfall> &shortfalls)
{
    if (shortfalls.isEmpty())
        return {};
    if (shortfalls.size() == 1) {
        const MergeShortfall &s = shortfalls.first();
        if (s.got == 0)
            return QStringLiteral("«%1» закончился — в корзину не перенесли").arg(s.name);
        return QStringLiteral("«%1»: в наличии только %2 шт. — столько и перенесли в корзину").arg(s.name).arg(s.got);
    }
    // Several lines are only counted, not named. The preposition needs the genitive, so the second
    // and third plural forms are the same word.
    return QStringLiteral("Столько нет в наличии: в корзине меньше, чем было, у ")
        + plural(shortfalls.size(), QStringLiteral("товара"), QStringLiteral("товаров"), QStringLiteral("товаров"));
}

} // namespace shop
