/*
 * Converts a product card to and from JSON, field by field. Both directions spell out the same
 * keys by hand, so a key renamed on one side only would lose its value when a stored card is read
 * back.
 */
#include "product_card.h"

namespace shop {

// Every member is assigned here, so the struct's own initial values never show through; a fallback
// has to come from the reader call.
ProductCard ProductCard::fromJson(const Json &map)
{
    ProductCard c;
    c.id = _int(field(map, "id"));
    c.slug = _text(field(map, "slug"));
    c.name = _text(field(map, "name"));
    c.emoji = _str(field(map, "emoji"));
    c.photoUrl = _webUrl(field(map, "photo_url"));
    c.price = _double(field(map, "price"));
    c.oldPrice = _doubleOrNull(field(map, "old_price"));
    c.discount = _intOrNull(field(map, "discount"));
    c.rating = _double(field(map, "rating"));
    c.reviewsCount = _int(field(map, "reviews_count"));
    c.isHit = _bool(field(map, "is_hit"));
    c.variantId = _intOrNull(field(map, "variant_id"));
    // The fallback of 1 matches the member's initial value: a card without a count passes for a
    // single-variant product.
    c.variantsCount = _int(field(map, "variants_count"), 1);
    c.available = _int(field(map, "available"));
    c.purchasable = _bool(field(map, "purchasable"));
    c.backorderDays = _int(field(map, "backorder_days"));
    c.webUrl = _str(field(map, "web_url"));
    return c;
}

Json ProductCard::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["slug"] = utf8(slug);
    j["name"] = utf8(name);
    // Optional members keep their key even when absent.
    j["emoji"] = orNull(emoji);
    j["photo_url"] = orNull(photoUrl);
    j["price"] = price;
    j["old_price"] = orNull(oldPrice);
    j["discount"] = orNull(discount);
    j["rating"] = rating;
    j["reviews_count"] = reviewsCount;
    j["is_hit"] = isHit;
    j["variant_id"] = orNull(variantId);
    j["variants_count"] = variantsCount;
    j["available"] = available;
    j["purchasable"] = purchasable;
    j["backorder_days"] = backorderDays;
    j["web_url"] = orNull(webUrl);
    return j;
}

} // namespace shop
