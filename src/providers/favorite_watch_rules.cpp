/*
 * Holds the rules of the favourites' watch as plain functions: each takes its values, returns a
 * new one and changes nothing else, so storing a result is up to the caller. A fresh card goes
 * through observe, which yields the next watch. The badge, the alert and the summary all ask
 * changeOf whether that watch holds a change, so the three agree. The last functions trim the set
 * to the current favourites and carry it to and from JSON.
 */
#include "providers/favorite_watch_rules.h"

#include "core/money.h"
#include "core/plural.h"
#include "router/routes.h"

#include <cmath>

namespace shop::watch {

namespace {

// Prices compared in kopecks, so that a sum that went through a double
// differently is not a change.
std::int64_t kopecks(double roubles) { return std::llround(roubles * 100); }

// Better for the shopper than the card before: cheaper than it, or back.
bool improved(const Watched &before, const Watched &now)
{
    // The variant plays no part here; observe deals with a changed one by resetting the shown
    // price, which leaves no price difference for changeOf to find.
    return kopecks(now.price) < kopecks(before.price) || (now.inStock && !before.inStock);
}

} // namespace

// Shown 1000, then cards at 800, 900 and 700: 800 is an improvement and clears told; 900 is not,
// so told stays as it was and the product still counts as 100 cheaper; 700 improves again and
// clears told once more. After a rise to 1200 the shown price is 1200, so a later 1000 is a fall
// of 200.
Watched observe(const std::optional<Watched> &before, const ProductCard &card)
{
    Watched now;
    now.variantId = card.variantId;
    now.price = card.price;
    now.inStock = card.purchasable;
    // With nothing to compare against, the card becomes its own baseline and told starts true, so
    // a newly added favourite raises no alert.
    if (!before) {
        now.shownPrice = now.price;
        now.shownInStock = now.inStock;
        now.told = true;
        return now;
    }
    // The baseline is carried over rather than taken from the last card, so a change stays visible
    // through later unchanged cards.
    now.shownPrice = before->shownPrice;
    now.shownInStock = before->shownInStock;
    // Another variant's price says nothing of this one's.
    if (before->variantId != now.variantId)
        now.shownPrice = now.price;
    // A rise or a sell-out is what the shopper must now expect: a later fall
    // or return counts from there.
    if (kopecks(now.price) > kopecks(now.shownPrice))
        now.shownPrice = now.price;
    // This is what makes a return detectable: the next card in stock finds shownInStock false and
    // reads as back in stock.
    if (!now.inStock)
        now.shownInStock = false;
    // A new change to tell only when the card got better than the one
    // before; a partial rise after a fall was told already.
    now.told = improved(*before, now) ? changeOf(now) == Change::None : before->told;
    return now;
}

// Derived from the fields each time and not stored, so it cannot drift from them. At most one
// change is reported, and the order of the checks decides which.
Change changeOf(const Watched &watched)
{
    // A lower price on a product that cannot be ordered is no news, so stock is checked before
    // price.
    if (!watched.inStock)
        return Change::None;
    // A product that is both back and cheaper is reported as back only.
    if (!watched.shownInStock)
        return Change::BackInStock;
    if (kopecks(watched.price) < kopecks(watched.shownPrice))
        return Change::Cheaper;
    return Change::None;
}

// Moves the baseline up to the current card, after which changeOf gives None; told is set to
// match. The variant is kept, so the next card is still compared by price.
Watched acknowledged(Watched watched)
{
    watched.shownPrice = watched.price;
    watched.shownInStock = watched.inStock;
    watched.told = true;
    return watched;
}

QString badgeText(const Watched &watched)
{
    switch (changeOf(watched)) {
    case Change::Cheaper:
        // The difference is positive here, as Cheaper requires it: shown 1500 and now 1200 gives
        // 300.
        return QStringLiteral("Подешевело на ") + Money::format(watched.shownPrice - watched.price);
    case Change::BackInStock:
        return QStringLiteral("Снова в наличии");
    case Change::None:
        break;
    }
    return {};
}

// Does not mark the watch as told; unless the caller does so after raising the alert, the next
// call builds the same one again.
std::optional<DesktopAlert> alertFor(const ProductCard &card, const Watched &watched)
{
    const Change change = changeOf(watched);
    if (watched.told || change == Change::None)
        return std::nullopt;
    const QString name = alerts::alertLine(card.name);
    // None has already returned, so the other branch can only be a return to stock. Both values go
    // into one arg call, so a "%2" inside a product name is not taken for a placeholder.
    const QString body = change == Change::Cheaper
                             ? QStringLiteral("%1 — теперь %2").arg(name, Money::format(watched.price))
                             : QStringLiteral("%1 — снова можно заказать, %2").arg(name, Money::format(watched.price));
    // A card without a slug has no page to open, so the alert leads to the favourites page.
    return DesktopAlert{badgeText(watched), body, card.slug.isEmpty() ? Routes::favorites() : Routes::product(card.slug)};
}

QString summaryText(const WatchedFavorites &watched)
{
    qsizetype cheaper = 0;
    qsizetype back = 0;
    for (const Watched &w : watched) {
        const Change change = changeOf(w);
        // Each comparison adds 0 or 1, and a favourite counts towards one of the two sums at most.
        cheaper += change == Change::Cheaper;
        back += change == Change::BackInStock;
    }
    QStringList parts;
    if (cheaper > 0)
        parts << plural(cheaper, QStringLiteral("товар подешевел"), QStringLiteral("товара подешевели"),
                        QStringLiteral("товаров подешевели"));
    if (back > 0)
        parts << plural(back, QStringLiteral("товар снова в наличии"), QStringLiteral("товара снова в наличии"),
                        QStringLiteral("товаров снова в наличии"));
    return parts.join(QStringLiteral(", "));
}

WatchedFavorites bounded(const WatchedFavorites &watched, const FavoriteIds &favorites)
{
    WatchedFavorites out;
    // Walks from the end, where the newest ids are, so the oldest ones fall out at the limit.
    // Favourites without a watch take up no room in it. The result is ordered by id, not by time
    // of adding.
    for (auto it = favorites.crbegin(); it != favorites.crend() && out.size() < kWatchLimit; ++it) {
        const auto found = watched.constFind(*it);
        if (found != watched.cend())
            out.insert(*it, *found);
    }
    return out;
}

Json toJson(const WatchedFavorites &watched)
{
    Json out = Json::object();
    for (auto it = watched.cbegin(); it != watched.cend(); ++it) {
        const Watched &w = it.value();
        // JSON object keys must be strings, hence the id as text; fromJson turns it back.
        out[std::to_string(it.key())] = {{"variant_id", w.variantId ? Json(*w.variantId) : Json(nullptr)},
                                         {"shown_price", w.shownPrice},
                                         {"shown_in_stock", w.shownInStock},
                                         {"price", w.price},
                                         {"in_stock", w.inStock},
                                         {"told", w.told}};
    }
    return out;
}

WatchedFavorites fromJson(const Json &json)
{
    WatchedFavorites out;
    if (!json.is_object())
        return out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool ok = false;
        const std::int64_t id = QString::fromStdString(it.key()).toLongLong(&ok);
        const Json &e = it.value();
        // One bad entry is skipped on its own and the rest are still read.
        if (!ok || !e.is_object())
            continue;
        // The key is checked before it is indexed, since indexing a const object by a missing key
        // is undefined, and the type before get, which throws on a mismatch.
        const auto number = [&e](const char *key) { return e.contains(key) && e[key].is_number(); };
        const auto flag = [&e](const char *key) { return e.contains(key) && e[key].is_boolean(); };
        if (!number("shown_price") || !number("price") || !flag("shown_in_stock") || !flag("in_stock") || !flag("told"))
            continue;
        Watched w;
        // The variant is optional: without it the entry is kept, and the next card that names a
        // variant resets the shown price.
        if (e.contains("variant_id") && e["variant_id"].is_number_integer())
            w.variantId = e["variant_id"].get<std::int64_t>();
        w.shownPrice = e["shown_price"].get<double>();
        w.price = e["price"].get<double>();
        w.shownInStock = e["shown_in_stock"].get<bool>();
        w.inStock = e["in_stock"].get<bool>();
        w.told = e["told"].get<bool>();
        out.insert(id, w);
    }
    return out;
}

} // namespace shop::watch
