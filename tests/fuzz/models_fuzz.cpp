// libFuzzer target: arbitrary bytes through the JSON parser into every record
// reader and every answer reader. Readers must never crash, never trip the
// sanitizers, and throw nothing but DataFormatError on a body of the wrong
// shape. Stored forms must read back to what was written.
#include "data/responses.h"
#include "models/models.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace shop;

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// Runs an answer reader; a DataFormatError is an allowed outcome, only for a
// body that is not an object (or lacks what the reader demands).
template <class F>
void answer(F &&reader)
{
    try {
        reader();
    } catch (const DataFormatError &) {
    }
}

void records(const Json &map)
{
    Me::fromJson(map);
    Address::fromJson(map);
    Recipient::fromJson(map);
    ChatMessage::fromJson(map);
    NotificationItem::fromJson(map);

    const ProductCard card = ProductCard::fromJson(map);
    const Json stored = card.toJson();
    check(stored.size() == 17, "a stored card has 17 keys");
    check(ProductCard::fromJson(stored).toJson() == stored, "a stored card reads back the same");
    Category::fromJson(map);
    CategoryRef::fromJson(map);
    BrandFacet::fromJson(map);
    Facet::fromJson(map);
    FacetValue::fromJson(map);
    SortOption::fromJson(map);
    CategoryPage::fromJson(map);
    SearchPage::fromJson(map);
    Banner::fromJson(map);
    Rail::fromJson(map);
    Feature::fromJson(map);
    StoreInfo::fromJson(map);
    HomeData::fromJson(map);

    const Product product = Product::fromJson(map);
    qsizetype values = 0;
    for (const Variant &v : product.variants)
        values += v.values.size();
    qsizetype kept = 0;
    for (const ProductAxis &axis : product.axes())
        kept += axis.values.size();
    check(kept <= values, "axes keep no more values than the variants hold");
    Variant::fromJson(map);
    AttributeValueRef::fromJson(map);
    Photo::fromJson(map);
    BrandRef::fromJson(map);
    SpecGroup::fromJson(map);
    StorePickup::fromJson(map);
    Review::fromJson(map);
    Question::fromJson(map);
    DocumentRef::fromJson(map);
    CheckoutMethod::fromJson(map);

    const CartLine line = CartLine::fromJson(map);
    check(line.toJson().size() == 11, "a stored line has 11 keys");
    check(CartLine::fromJson(line.toJson()).toJson() == line.toJson(), "a stored line reads back the same");
    const ServerCart cart = ServerCart::fromJson(map);
    QList<CartLine> lines;
    for (const CartItem &item : cart.items)
        lines.append(CartLine::ofServer(item));
    const CartState state = CartState::empty().copyWith({.lines = lines});
    state.count();
    state.total();
    state.quantityOf(line.variantId);
    CartItem::fromJson(map);

    Order::fromJson(map);
    OrderStatusInfo::fromJson(map);
    LabeledValue::fromJson(map);
    OrderEvent::fromJson(map);
    OrderItem::fromJson(map);
    CheckoutOptions::fromJson(map);
    PickupPoint::fromJson(map);
    PickupCity::fromJson(map);
    PromoResult::fromJson(map);
}

void answers(const Json &body)
{
    answer([&] { records(_data(body)); });
    answer([&] { _listOf(body, &ProductCard::fromJson); });
    answer([&] { _listOf(body, &Category::fromJson); });
    answer([&] { _listOf(body, &Address::fromJson); });
    Paginated<Order>::fromJson(body, &Order::fromJson);
    answer([&] { _session(body); });
    answer([&] { _notifications(body); });
    answer([&] { _chat(body); });
    answer([&] {
        const FavoritesResult favorites = _favorites(body);
        for (qsizetype i = 0; i < favorites.ids.size(); ++i)
            check(favorites.ids.indexOf(favorites.ids[i]) == i, "favourite ids are distinct");
    });
    answer([&] { _pickupPoints(body); });
    answer([&] { _placedOrder(body); });
    _topLevelText(body, "message");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Json body = Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (body.is_discarded())
        return 0;
    records(body);
    answers(body);
    // Records nested one level down get their own turn as whole maps.
    if (body.is_object()) {
        for (const auto &[key, value] : body.items()) {
            if (value.is_object())
                records(value);
        }
    }
    return 0;
}
