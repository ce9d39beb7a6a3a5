#pragma once
// Readers for the answers of the shop API: the "data" envelope, lists, and
// the answers whose shape has rules of its own. They are pure functions of
// the decoded body, so they are tested and fuzzed without a network. Only the
// shape of the body can fail (DataFormatError); values inside it are read
// leniently.
#include "core/api_exception.h"
#include "core/json.h"
#include "models/account.h"
#include "models/checkout.h"
#include "models/order.h"
#include "models/product_card.h"

namespace shop {

// Throws DataFormatError unless `body` is a JSON object.
void requireObject(const Json &body, const char *what);

// The record of a single-record answer: the "data" object when there is one,
// else the whole body. The body must be an object. The result refers into
// `body` rather than copying it (a copy of a deeply nested answer would
// recurse as deep as the nesting).
const Json &_data(const Json &body);

// The records of a list answer: the map elements of the "data" list, each
// read with `fromJson`; no records when "data" is not a list. The body must be
// an object (a bare list is not accepted).
template <class F>
auto _listOf(const Json &body, F &&fromJson)
{
    requireObject(body, "list");
    return _list(field(body, "data"), std::forward<F>(fromJson));
}

// A text at the top level of an object body, or none.
std::optional<QString> _topLevelText(const Json &body, std::string_view key);

// Sign-in and registration: a text "token" and an object "user" at the top
// level (no envelope).
SignInResult _session(const Json &body);
NotificationsResult _notifications(const Json &body);
ChatResult _chat(const Json &body);

// The favourites answer: the authoritative ids, and the cards to show.
struct FavoritesResult {
    QList<std::int64_t> ids; // a set in order of first appearance
    QList<ProductCard> products;
};
FavoritesResult _favorites(const Json &body);

// Pickup point search: the "rows" list, or "data" when there are no rows.
QList<PickupPoint> _pickupPoints(const Json &body);

// What placing an order answers: a "data" object is required.
struct PlacedOrder {
    Order order;
    std::optional<QString> paymentUrl; // the payment page to open, when there is one
};
PlacedOrder _placedOrder(const Json &body);

} // namespace shop
