/*
 * Reads a product page's record from JSON and derives its choice groups. Product::fromJson calls
 * the smaller readers, directly for the card and brand and through _list for arrays, with caps on
 * the lists that could grow large. axes() works later, from the variants already stored, so it
 * needs no JSON and changes nothing in the product.
 */
#include "product.h"

#include <QHash>
#include <QSet>

namespace shop {

AttributeValueRef AttributeValueRef::fromJson(const Json &map)
{
    // Filled by position: the two ids share a type, as do the two texts, so a swapped pair would
    // still compile.
    return {_int(field(map, "attribute_id")), _text(field(map, "attribute")), _int(field(map, "value_id")),
            _text(field(map, "value"))};
}

Variant Variant::fromJson(const Json &map)
{
    Variant v;
    v.id = _int(field(map, "id"));
    v.sku = _str(field(map, "sku"));
    v.label = _str(field(map, "label"));
    v.price = _double(field(map, "price"));
    // Left unset when there is no old price, which keeps that case apart from a price of 0.
    v.oldPrice = _doubleOrNull(field(map, "old_price"));
    v.available = _int(field(map, "available"));
    v.purchasable = _bool(field(map, "purchasable"));
    v.values = _list(field(map, "values"), &AttributeValueRef::fromJson);
    return v;
}

Photo Photo::fromJson(const Json &map)
{
    // Photo holds plain strings, so an address that _webUrl does not return becomes an empty
    // string. Each size is read on its own, and one missing size does not affect the others.
    auto web = [&map](std::string_view key) { return _webUrl(field(map, key)).value_or(QString()); };
    return {web("thumb"), web("medium"), web("large")};
}

BrandRef BrandRef::fromJson(const Json &map) { return {_text(field(map, "name"))}; }

SpecGroup SpecGroup::fromJson(const Json &map) { return {_text(field(map, "name")), _strings(field(map, "values"))}; }

StorePickup StorePickup::fromJson(const Json &map)
{
    // A missing point makes both texts read from null, but the entry is still returned. days stays
    // optional because 0 already means today.
    const Json &point = field(map, "point");
    return {_text(field(point, "name")), _text(field(point, "address")), _intOrNull(field(map, "days"))};
}

Review Review::fromJson(const Json &map)
{
    Review r;
    r.rating = _int(field(map, "rating"));
    r.authorName = _str(field(map, "author_name"));
    r.body = _str(field(map, "body"));
    r.advantages = _str(field(map, "advantages"));
    r.disadvantages = _str(field(map, "disadvantages"));
    r.isVerified = _bool(field(map, "is_verified"));
    r.sellerReply = _str(field(map, "seller_reply"));
    return r;
}

Question Question::fromJson(const Json &map)
{
    return {_str(field(map, "author_name")), _text(field(map, "body")), _str(field(map, "answer"))};
}

DocumentRef DocumentRef::fromJson(const Json &map) { return {_text(field(map, "name")), _text(field(map, "url"))}; }

CheckoutMethod CheckoutMethod::fromJson(const Json &map)
{
    CheckoutMethod m;
    m.code = _text(field(map, "code"));
    m.title = _text(field(map, "title"));
    m.description = _str(field(map, "description"));
    m.icon = _str(field(map, "icon"));
    m.fee = _double(field(map, "fee"));
    m.freeFrom = _doubleOrNull(field(map, "free_from"));
    // Without a pricing key the method keeps the default from product.h, "fixed".
    m.pricing = _str(field(map, "pricing")).value_or(m.pricing);
    return m;
}

Product Product::fromJson(const Json &map)
{
    Product p;
    p.card = ProductCard::fromJson(map);
    p.description = _str(field(map, "description"));
    // The check keeps "no brand" apart from a brand without a name: BrandRef::fromJson returns a
    // record for whatever it gets, so an unconditional call would set the optional every time.
    if (const Json &brand = field(map, "brand"); brand.is_object())
        p.brand = BrandRef::fromJson(brand);
    p.categories = _list(field(map, "categories"), &CategoryRef::fromJson);
    p.photos = _list(field(map, "photos"), &Photo::fromJson, maxPhotos);
    // axes() sees only the variants kept under this cap, so a value found solely in a dropped
    // variant is not offered as a choice.
    p.variants = _list(field(map, "variants"), &Variant::fromJson, maxVariants);
    p.specs = _list(field(map, "specs"), &SpecGroup::fromJson);
    p.variantSpecs = _list(field(map, "variant_specs"), &SpecGroup::fromJson);
    p.unit = _str(field(map, "unit"));
    p.weightLabel = _str(field(map, "weight_label"));
    p.dimensionsLabel = _str(field(map, "dimensions_label"));
    p.deliveryMethods = _list(field(map, "delivery_methods"), &CheckoutMethod::fromJson);
    p.storePickup = _list(field(map, "store_pickup"), &StorePickup::fromJson);
    p.related = _list(field(map, "related"), &ProductCard::fromJson, maxCards);
    p.boughtWith = _list(field(map, "bought_with"), &ProductCard::fromJson, maxCards);
    p.reviews = _list(field(map, "reviews"), &Review::fromJson, maxReviews);
    p.questions = _list(field(map, "questions"), &Question::fromJson, maxQuestions);
    p.documents = _list(field(map, "documents"), &DocumentRef::fromJson);
    return p;
}

// Walks the variants once, grouping values by attribute id. With variants (size S, colour red) and
// (size S, colour blue), the result is size with S, then colour with red and blue: the second S is
// skipped as seen. No variants, or variants without values, give an empty list.
QList<ProductAxis> Product::axes() const
{
    QList<ProductAxis> axes;
    // Stores indexes, not pointers, because append may move the elements of axes.
    QHash<std::int64_t, qsizetype> axisOf;           // attribute id -> index in axes
    QSet<std::pair<std::int64_t, std::int64_t>> seen; // (attribute id, value id) already kept
    for (const Variant &variant : variants) {
        for (const AttributeValueRef &value : variant.values) {
            auto found = axisOf.constFind(value.attributeId);
            if (found == axisOf.cend()) {
                // The first value met names the axis; later texts do not rename it.
                found = axisOf.insert(value.attributeId, axes.size());
                // Must follow the insert above: the size taken there is the index this new element
                // receives. Appending first would make it one too high.
                axes.append({value.attributeId, value.attribute, {}});
            }
            // The key is the pair, so the same value id under two attributes counts as two
            // separate values.
            if (!seen.contains({value.attributeId, value.valueId})) {
                seen.insert({value.attributeId, value.valueId});
                axes[*found].values.append(value);
            }
        }
    }
    return axes;
}

} // namespace shop
