/*
 * Turns the JSON answers of a category listing and a search into value types. Both page readers
 * take the products from the top-level object and fill the material beside them through the small
 * readers above. Only the category tree is recursive, and its depth is limited.
 */
#include "catalog.h"

namespace shop {

namespace {
// Deeper levels than any screen shows are dropped, so that a hostile answer
// nested a million levels deep cannot exhaust the stack.
constexpr int kMaxCategoryDepth = 32;

Category readCategory(const Json &map, int depth)
{
    Category c;
    c.id = _int(field(map, "id"));
    c.slug = _text(field(map, "slug"));
    c.name = _text(field(map, "name"));
    c.emoji = _str(field(map, "emoji"));
    c.imageUrl = _webUrl(field(map, "image_url"));
    // The root has depth 0, so categories down to depth 32 are kept, 33 levels in all; those at
    // depth 32 get no children.
    if (depth < kMaxCategoryDepth)
        c.children = _list(field(map, "children"), [depth](const Json &child) { return readCategory(child, depth + 1); });
    return c;
}
} // namespace

Category Category::fromJson(const Json &map) { return readCategory(map, 0); }

CategoryRef CategoryRef::fromJson(const Json &map)
{
    return {_text(field(map, "slug")), _text(field(map, "name"))};
}

BrandFacet BrandFacet::fromJson(const Json &map)
{
    return {_int(field(map, "id")), _text(field(map, "name")), _int(field(map, "count"))};
}

FacetValue FacetValue::fromJson(const Json &map)
{
    return {_int(field(map, "id")), _text(field(map, "value")), _int(field(map, "count"))};
}

Facet Facet::fromJson(const Json &map)
{
    // The name sits one level down, inside "attribute", while the values lie beside that object.
    return {_text(field(field(map, "attribute"), "name")), _list(field(map, "values"), &FacetValue::fromJson)};
}

SortOption SortOption::fromJson(const Json &map)
{
    return {_text(field(map, "key")), _text(field(map, "label"))};
}

CategoryPage CategoryPage::fromJson(const Json &map)
{
    CategoryPage p;
    p.products = Paginated<ProductCard>::fromJson(map, &ProductCard::fromJson);
    p.category = Category::fromJson(field(map, "category")); // a missing object reads as empty
    p.path = _list(field(map, "path"), &CategoryRef::fromJson);
    // The branch is set only for a real object, so a page without one stays distinguishable from
    // one with an empty category.
    if (const Json &branch = field(map, "branch"); branch.is_object())
        p.branch = Category::fromJson(branch);
    p.facets = _list(field(map, "facets"), &Facet::fromJson);
    p.brands = _list(field(map, "brands"), &BrandFacet::fromJson);
    const Json &price = field(map, "price");
    // Each bound is read separately and may be absent, which keeps "no bound" apart from a price
    // of 0.
    p.priceLo = _intOrNull(field(price, "lo"));
    p.priceHi = _intOrNull(field(price, "hi"));
    p.sorts = _list(field(map, "sorts"), &SortOption::fromJson);
    return p;
}

SearchPage SearchPage::fromJson(const Json &map)
{
    SearchPage s;
    s.products = Paginated<ProductCard>::fromJson(map, &ProductCard::fromJson);
    s.query = _text(field(map, "query"));
    s.fixedFrom = _str(field(map, "fixed_from"));
    s.fixedReason = _str(field(map, "fixed_reason"));
    s.categories = _list(field(map, "categories"), &CategoryRef::fromJson);
    return s;
}

} // namespace shop
