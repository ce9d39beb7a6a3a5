/*
 * Builds the home page's data from one JSON object. HomeData::fromJson is the outermost reader: it
 * passes arrays to _list together with the reader for one element, and reads the store as a single
 * object. The readers here share no state; each returns a fresh value.
 */
#include "home.h"

namespace shop {

namespace {
// The fallback applies only when _str gives no value. Callers pass the member's own initial value,
// so defaults stay with the struct.
QString textOr(const Json &value, const QString &fallback) { return _str(value).value_or(fallback); }
} // namespace

Banner Banner::fromJson(const Json &map)
{
    Banner b;
    b.title = _str(field(map, "title"));
    b.subtitle = _str(field(map, "subtitle"));
    b.badge = _str(field(map, "badge"));
    b.emoji = _str(field(map, "emoji"));
    b.ctaLabel = _str(field(map, "cta_label"));
    b.ctaUrl = _str(field(map, "cta_url"));
    b.theme = textOr(field(map, "theme"), b.theme);
    b.textTone = textOr(field(map, "text_tone"), b.textTone);
    b.imageUrl = _webUrl(field(map, "image_url"));
    b.mobileImageUrl = _webUrl(field(map, "mobile_image_url"));
    return b;
}

Rail Rail::fromJson(const Json &map)
{
    // Members are filled by position, so this order must follow the declaration of Rail.
    return {_text(field(map, "title")), _str(field(map, "subtitle")),
            _list(field(map, "products"), &ProductCard::fromJson)};
}

Feature Feature::fromJson(const Json &map)
{
    Feature f;
    f.title = _text(field(map, "title"));
    f.text = _text(field(map, "text"));
    f.icon = textOr(field(map, "icon"), f.icon);
    return f;
}

StoreInfo StoreInfo::fromJson(const Json &map)
{
    StoreInfo s;
    s.name = textOr(field(map, "name"), s.name);
    return s;
}

HomeData HomeData::fromJson(const Json &map)
{
    HomeData h;
    h.hero = _list(field(map, "hero"), &Banner::fromJson);
    h.mid = _list(field(map, "mid"), &Banner::fromJson);
    h.rails = _list(field(map, "rails"), &Rail::fromJson);
    h.features = _list(field(map, "features"), &Feature::fromJson);
    h.categories = _list(field(map, "categories"), &Category::fromJson);
    h.store = StoreInfo::fromJson(field(map, "store")); // a missing object reads as empty
    return h;
}

} // namespace shop
