#pragma once
// How the favourites' prices and stock are followed: what the shopper was
// last shown of each favourite, what a fresh card of it says now, and when
// the difference is worth telling — a lower price or a return to stock. A
// rise, a sell-out or an unchanged card only move what is remembered; a card
// for another variant (the product's default one changed) is not compared by
// price. Each change is announced on the desktop once.
#include "core/json.h"
#include "core/local_store.h"
#include "models/product_card.h"
#include "providers/alert_rules.h"

#include <QMap>
#include <QString>
#include <optional>

namespace shop::watch {

// One favourite as followed.
struct Watched {
    std::optional<std::int64_t> variantId; // the variant the card's price is of
    double shownPrice = 0;                 // what the shopper was last shown
    bool shownInStock = false;
    double price = 0; // what the freshest card says
    bool inStock = false;
    bool told = false; // the change on hand was announced (or there is none to announce)

    friend bool operator==(const Watched &, const Watched &) = default;
};

// Product id -> its watch.
using WatchedFavorites = QMap<std::int64_t, Watched>;

// The record kept per guest or account holds at most this many favourites.
constexpr qsizetype kWatchLimit = 100;

enum class Change { None, Cheaper, BackInStock };

// What a fresh card makes of the watch. The first card of a product only
// sets what was shown.
Watched observe(const std::optional<Watched> &before, const ProductCard &card);
// The change the watch holds against what the shopper was last shown.
Change changeOf(const Watched &watched);
// The shopper has seen the product as it is now (its page was opened).
Watched acknowledged(Watched watched);

// The tile's and the favourites page's word for a change: "Подешевело на
// 300 ₽", "Снова в наличии", or nothing.
QString badgeText(const Watched &watched);
// The desktop's alert for a change not yet told, opening the product;
// none when there is nothing to tell or it was told.
std::optional<DesktopAlert> alertFor(const ProductCard &card, const Watched &watched);
// The favourites page's line over its grid: how many favourites got
// cheaper and how many are back; empty when none.
QString summaryText(const WatchedFavorites &watched);

// Only the favourites' watches, the most recently added `kWatchLimit` of them.
WatchedFavorites bounded(const WatchedFavorites &watched, const FavoriteIds &favorites);

// The kept form and its reading back; entries that cannot be read are
// dropped, and a record that is not an object reads as nothing watched.
Json toJson(const WatchedFavorites &watched);
WatchedFavorites fromJson(const Json &json);

} // namespace shop::watch
