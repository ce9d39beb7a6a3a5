// How long the records take to build from an answer, against parsing the
// same bytes into plain JSON only. Run: build/bench/decode_bench
// The two answers are a category page of 100 cards with its filter material
// and a full product page.
#include "models/catalog.h"
#include "models/product.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace shop;

namespace {

// The remainders vary the cards so that set, null and zero fields all occur. Card 5 is odd, so it
// has old price 1290.5 and discount 23, with 5 available; card 14 has null for both, and 14 % 7
// leaves 0 available.
Json card(int i)
{
    return {{"id", i}, {"slug", "tovar-" + std::to_string(i)}, {"name", "Чай листовой, сорт " + std::to_string(i)},
            {"emoji", "🍵"}, {"photo_url", "https://shop.test/img/" + std::to_string(i) + ".jpg"},
            {"price", 990 + i}, {"old_price", i % 2 ? Json(1290.5) : Json(nullptr)},
            {"discount", i % 2 ? Json(23) : Json(nullptr)}, {"rating", 4.7}, {"reviews_count", 12 + i},
            {"is_hit", i % 3 == 0}, {"variant_id", i * 10}, {"variants_count", 1 + i % 3}, {"available", i % 7},
            {"purchasable", true}, {"backorder_days", 0}, {"web_url", "https://shop.test/p/tovar-" + std::to_string(i)}};
}

// The id is just the slug's length, so ids can repeat within one tree: "chai" and "kofe" both get
// 4. Tell these categories apart by slug. Without a second argument, children is an empty array
// rather than null.
Json category(const std::string &slug, Json children = Json::array())
{
    return {{"id", slug.size()}, {"slug", slug}, {"name", "Категория " + slug}, {"emoji", "📦"},
            {"image_url", nullptr}, {"children", std::move(children)}};
}

std::string categoryPageText()
{
    Json page = Json::object();
    page["data"] = Json::array();
    for (int i = 1; i <= 100; ++i)
        page["data"].push_back(card(i));
    // The figures agree with the cards above: 571 products at 100 to a page need 6 pages. Keep
    // them in step if the card count changes.
    page["meta"] = {{"current_page", 1}, {"last_page", 6}, {"total", 571}};
    page["category"] = category("chai");
    page["path"] = Json::array({{{"slug", "napitki"}, {"name", "Напитки"}}, {{"slug", "chai"}, {"name", "Чай"}}});
    // Three levels deep: napitki holds chai and kofe, and chai holds two leaves, so building the
    // branch has to recurse.
    page["branch"] = category("napitki", Json::array({category("chai", Json::array({category("zelenyj"), category("chernyj")})),
                                                      category("kofe")}));
    page["facets"] = Json::array();
    // Five facets of eight values give 40 entries. Multiplying by 100 keeps value ids distinct
    // across facets: facet 2, value 3 becomes 203.
    for (int f = 0; f < 5; ++f) {
        Json values = Json::array();
        for (int v = 0; v < 8; ++v)
            values.push_back({{"id", f * 100 + v}, {"value", "Значение " + std::to_string(v)}, {"count", v + 1}});
        page["facets"].push_back({{"attribute", {{"id", f}, {"name", "Свойство " + std::to_string(f)}}}, {"values", values}});
    }
    page["brands"] = Json::array();
    for (int b = 0; b < 12; ++b)
        page["brands"].push_back({{"id", b}, {"name", "Бренд " + std::to_string(b)}, {"count", 3 * b + 1}});
    page["price"] = {{"lo", 120}, {"hi", 5400}};
    page["sorts"] = Json::array({{{"key", "popular"}, {"label", "Популярные"}}, {{"key", "price_asc"}, {"label", "Дешевле"}},
                                 {{"key", "price_desc"}, {"label", "Дороже"}}, {{"key", "new"}, {"label", "Новинки"}}});
    // Serialising here means the timed code starts from bytes, as with a real answer. The dump
    // throws on text that is not valid UTF-8, so the Cyrillic literals must be compiled as UTF-8.
    return page.dump();
}

// Starts from an ordinary card and adds the page's own fields to it, so a change to card() alters
// both answers.
std::string productText()
{
    Json p = card(5);
    p["description"] = std::string(1500, 'a');
    p["brand"] = {{"name", "Лао"}};
    p["categories"] = Json::array({{{"slug", "chai"}, {"name", "Чай"}}});
    p["photos"] = Json::array();
    for (int i = 0; i < 8; ++i)
        p["photos"].push_back({{"thumb", "https://shop.test/t/" + std::to_string(i)}, {"medium", "https://shop.test/m/" + std::to_string(i)}});
    p["variants"] = Json::array();
    // The twelve variants fill a grid of four weights by three colours, each pair occurring once.
    // Variant 7 has weight value 7 % 4 = 3 (id 13), colour value 7 / 4 = 1 (id 21) and price 560.
    // Variants 0, 4 and 8 have none available.
    for (int v = 0; v < 12; ++v)
        p["variants"].push_back({{"id", 50 + v}, {"sku", "LAO-" + std::to_string(v)}, {"label", "Вариант " + std::to_string(v)},
                                 {"price", 490 + 10 * v}, {"old_price", nullptr}, {"available", v % 4}, {"purchasable", true},
                                 {"values", Json::array({{{"attribute_id", 1}, {"attribute", "Вес"}, {"value_id", 10 + v % 4}, {"value", "Вес " + std::to_string(v % 4)}},
                                                         {{"attribute_id", 2}, {"attribute", "Цвет"}, {"value_id", 20 + v / 4}, {"value", "Цвет " + std::to_string(v / 4)}}})}});
    p["specs"] = Json::array();
    for (int s = 0; s < 15; ++s)
        p["specs"].push_back({{"name", "Характеристика " + std::to_string(s)}, {"values", Json::array({"одно", "другое"})}});
    p["variant_specs"] = Json::array();
    p["unit"] = "шт";
    p["weight_label"] = "50 г";
    p["dimensions_label"] = "10 × 5 × 3 см";
    // Each method carries a key the other lacks, free_from or pricing, so decoding meets absent
    // keys as well as null ones.
    p["delivery_methods"] = Json::array({{{"code", "courier"}, {"title", "Курьер"}, {"fee", 250}, {"free_from", 3000}},
                                         {{"code", "pickup"}, {"title", "Самовывоз"}, {"fee", 0}, {"pricing", "carrier"}}});
    p["store_pickup"] = Json::array();
    for (int s = 0; s < 4; ++s)
        p["store_pickup"].push_back({{"point", {{"name", "Магазин " + std::to_string(s)}, {"address", "ул. Ленина, " + std::to_string(s)}}}, {"days", s}});
    p["related"] = Json::array();
    p["bought_with"] = Json::array();
    // The offsets keep the two rows apart from each other and from the product itself: ids 100 to
    // 111, 200 to 211, and 5.
    for (int i = 0; i < 12; ++i) {
        p["related"].push_back(card(100 + i));
        p["bought_with"].push_back(card(200 + i));
    }
    p["reviews"] = Json::array();
    for (int r = 0; r < 10; ++r)
        p["reviews"].push_back({{"rating", 5}, {"author_name", "Покупатель"}, {"body", std::string(300, 'b')},
                                {"advantages", "Вкусно"}, {"disadvantages", nullptr}, {"is_verified", true}, {"seller_reply", nullptr}});
    p["questions"] = Json::array({{{"author_name", "Борис"}, {"body", "Есть в пакетиках?"}, {"answer", "Нет"}}});
    p["documents"] = Json::array({{{"name", "Сертификат"}, {"url", "https://shop.test/doc.pdf"}}});
    // The product sits under "data", which BM_ProductDecode unwraps again before building the
    // record.
    return Json{{"data", p}}.dump();
}

const std::string &pageBytes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and repeated calls cost only a check.
    static const std::string text = categoryPageText();
    return text;
}
const std::string &productBytes()
{
    static const std::string text = productText();
    return text;
}

// The baseline for both answers. The caller obtains the bytes before the loop begins, so
// generating them is not timed here.
void parseOnly(benchmark::State &state, const std::string &bytes)
{
    // DoNotOptimize keeps the compiler from dropping a parse whose result nobody reads. Destroying
    // the parsed tree falls within the timing too.
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(bytes));
    // Total bytes over all iterations, from which the library derives a throughput. Both factors
    // are widened to 64 bits before multiplying.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void BM_CategoryPageParseOnly(benchmark::State &state) { parseOnly(state, pageBytes()); }
// Parses as well as builds, so the cost of the records alone is this time minus that of
// BM_CategoryPageParseOnly. The whole body is passed on, because meta, facets and brands lie
// beside "data".
void BM_CategoryPageDecode(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CategoryPage::fromJson(Json::parse(pageBytes())));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pageBytes().size()));
}
void BM_ProductParseOnly(benchmark::State &state) { parseOnly(state, productBytes()); }
void BM_ProductDecode(benchmark::State &state)
{
    for (auto _ : state) {
        // The body needs a name: at("data") returns a reference into it, which must outlive the
        // fromJson call.
        const Json body = Json::parse(productBytes());
        benchmark::DoNotOptimize(Product::fromJson(body.at("data")));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(productBytes().size()));
}

} // namespace

// The unit changes only how times are printed. Keep it equal within a pair so the two rows can be
// subtracted directly.
BENCHMARK(BM_CategoryPageParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CategoryPageDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProductParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProductDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
