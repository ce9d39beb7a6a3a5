// Catalogue records read from JSON: product cards (and their stored form),
// category pages, home and search payloads, and the listing query.
#include "models/catalog.h"
#include "models/catalog_query.h"
#include "models/home.h"

#include <QTest>

using namespace shop;

namespace {
// Takes the text as UTF-8, so the Cyrillic and the emoji of the rows pass through unchanged.
Json parsed(const QByteArray &text) { return Json::parse(text.toStdString()); }
// Compact text that the tests compare as a whole string, so the order of the keys and the form of
// a number count: 0.0 does not match 0, and an extra key fails the row.
QString dumped(const Json &json) { return QString::fromStdString(json.dump()); }
} // namespace

// Qt Test runs each private slot as a test. Before a slot it calls the one of the same name ending
// in _data, if there is one, to fill a table, then runs the test once per row. QFETCH finds a cell
// by column name, and its type has to be the one given to addColumn.
class CatalogModelTest : public QObject {
    Q_OBJECT

private slots:
    // Each input card, as the stored form it must read to.
    void cards_data()
    {
        // Cells are streamed in the order the columns are added. Qt Test stores a plain literal as
        // a QString, which suits the stored column; the input has to be wrapped in QByteArray to
        // match its own.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("stored");
        // The stored form writes its keys even when the input lacks them: optional fields as null,
        // the others with their defaults. The default of variants_count is 1, not 0.
        QTest::newRow("only id and slug")
            << QByteArray(R"({"id":5,"slug":"tea"})")
            << R"({"id":5,"slug":"tea","name":"","emoji":null,"photo_url":null,"price":0.0,"old_price":null,)"
               R"("discount":null,"rating":0.0,"reviews_count":0,"is_hit":false,"variant_id":null,"variants_count":1,)"
               R"("available":0,"purchasable":false,"backorder_days":0,"web_url":null})";
        // The input gives its keys in another order and with one the card does not know. The
        // output keeps the card's own order, with web_url last, and drops the extra key. Prices
        // are kept as doubles, so 120 comes back as 120.0, while counts stay whole.
        QTest::newRow("every field")
            << QByteArray(R"({"web_url":"w","id":7,"slug":"s","name":"Чай","emoji":"🍵","photo_url":)" "\"https://shop.example/p.jpg\"" R"(,"price":99.5,)"
                          R"("old_price":120,"discount":17,"rating":4.8,"reviews_count":12,"is_hit":true,"variant_id":70,)"
                          R"("variants_count":3,"available":4,"purchasable":true,"backorder_days":2,"extra":1})")
            << R"({"id":7,"slug":"s","name":"Чай","emoji":"🍵","photo_url":)" "\"https://shop.example/p.jpg\"" R"(,"price":99.5,"old_price":120.0,)"
               R"("discount":17,"rating":4.8,"reviews_count":12,"is_hit":true,"variant_id":70,"variants_count":3,)"
               R"("available":4,"purchasable":true,"backorder_days":2,"web_url":"w"})";
        // Only the photo is lost, as null; the rest of the card reads as if the key had not been
        // sent.
        QTest::newRow("a photo that is not a web address")
            << QByteArray(R"({"id":5,"slug":"tea","photo_url":)" "\"file:///etc/passwd\"" R"(})")
            << R"({"id":5,"slug":"tea","name":"","emoji":null,"photo_url":null,"price":0.0,"old_price":null,)"
               R"("discount":null,"rating":0.0,"reviews_count":0,"is_hit":false,"variant_id":null,"variants_count":1,)"
               R"("available":0,"purchasable":false,"backorder_days":0,"web_url":null})";
        // Texts are turned into numbers where they can be: "1e3" gives 1000.0, " 3 " is read
        // without its spaces, and "0x10" is read in base 16 as 16. A whole-number field does not
        // cut a fraction sent as text: "2.5" for available gives 0, not 2.
        QTest::newRow("numbers sent as texts")
            << QByteArray(R"({"id":"12","price":"99.5","old_price":"1e3","discount":"15","rating":"4","reviews_count":" 3 ",)"
                          R"("is_hit":"1","variant_id":"0x10","available":"2.5"})")
            << R"({"id":12,"slug":"","name":"","emoji":null,"photo_url":null,"price":99.5,"old_price":1000.0,)"
               R"("discount":15,"rating":4.0,"reviews_count":3,"is_hit":true,"variant_id":16,"variants_count":1,)"
               R"("available":0,"purchasable":false,"backorder_days":0,"web_url":null})";
        // An optional number tells an unreadable value from a missing one: old_price "x" becomes
        // 0.0 and discount "x" becomes 0, while the absent variant_id stays null. A null
        // variants_count counts as missing and gives 1. Text fields take a number or a flag as its
        // text, so 12 becomes "12". The number -1.9 loses its fraction towards zero and gives -1.
        QTest::newRow("wrong types fall back")
            << QByteArray(R"({"id":[1],"slug":12,"name":true,"price":"дёшево","old_price":"x","discount":"x","rating":{},)"
                          R"("is_hit":"yes","variants_count":null,"purchasable":"true","backorder_days":-1.9})")
            << R"({"id":0,"slug":"12","name":"true","emoji":null,"photo_url":null,"price":0.0,"old_price":0.0,)"
               R"("discount":0,"rating":0.0,"reviews_count":0,"is_hit":false,"variant_id":null,"variants_count":1,)"
               R"("available":0,"purchasable":true,"backorder_days":-1,"web_url":null})";
        // The default of 1 stands in for a missing or null count, not for a zero that was sent. A
        // reader that used it for each falsy value would fail here.
        QTest::newRow("zero variants stays zero")
            << QByteArray(R"({"variants_count":0,"is_hit":1,"price":7})")
            << R"({"id":0,"slug":"","name":"","emoji":null,"photo_url":null,"price":7.0,"old_price":null,)"
               R"("discount":null,"rating":0.0,"reviews_count":0,"is_hit":true,"variant_id":null,"variants_count":0,)"
               R"("available":0,"purchasable":false,"backorder_days":0,"web_url":null})";
    }
    void cards()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, stored);
        // Comparing the written form checks the whole card at once. The second trip then feeds the
        // nulls and defaults back in, so a default has to survive its own reading: a stored 0 for
        // variants_count may not return as 1, nor a null discount as 0.
        const ProductCard card = ProductCard::fromJson(parsed(input));
        QCOMPARE(dumped(card.toJson()), stored);
        // What is written reads back the same.
        QCOMPARE(dumped(ProductCard::fromJson(card.toJson()).toJson()), stored);
    }

    void hitFlag_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("hit");
        // The inner quotes belong to the JSON value, so the text "1" and the number 1 are separate
        // rows. A number means yes when it is not zero, negative ones and fractions included.
        for (const char *yes : {R"("1")", R"("true")", "1", "true", "-2.5"})
            QTest::newRow(yes) << QByteArray(yes) << true;
        // Texts are matched exactly: "True" with a capital is a no. Null and a list, even one
        // holding a 1, are a no as well and do not raise an error.
        for (const char *no : {R"("True")", R"("0")", R"("false")", R"("")", "0", "0.0", "false", "null", "[1]"})
            QTest::newRow(no) << QByteArray(no) << false;
    }
    void hitFlag()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, hit);
        // The value is pasted into the object as JSON text, quotes and all, so its type reaches
        // the reader just as the row spells it.
        QCOMPARE(ProductCard::fromJson(parsed("{\"is_hit\":" + value + "}")).isHit, hit);
    }

    void categoryPages_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("branch"); // slug of the branch, "-" when there is none
        // An invalid QVariant stands for a bound that is absent. A plain number could not say
        // this, since 0 is a possible bound, as the last row shows.
        QTest::addColumn<QVariant>("lo");
        QTest::addColumn<QVariant>("hi");
        QTest::newRow("bare") << QByteArray("{}") << "-" << QVariant() << QVariant();
        QTest::newRow("branch object, price lo only")
            << QByteArray(R"({"branch":{"slug":"drinks"},"price":{"lo":100}})") << "drinks" << QVariant(100) << QVariant();
        // A list is not taken for a branch, even when its first entry has a slug. Bounds are whole
        // numbers: the text "50" is read as 50 and 900.9 is cut to 900.
        QTest::newRow("branch list") << QByteArray(R"({"branch":[{"slug":"x"}],"price":{"lo":"50","hi":900.9}})") << "-"
                                     << QVariant(50) << QVariant(900);
        QTest::newRow("branch text, price list") << QByteArray(R"({"branch":"drinks","price":[1,2]})") << "-" << QVariant()
                                                 << QVariant();
        // Null means no bound, but an unreadable text is a bound of 0, the same split as for
        // old_price in the cards.
        QTest::newRow("price nulls") << QByteArray(R"({"price":{"lo":null,"hi":"x"}})") << "-" << QVariant() << QVariant(0);
    }
    void categoryPages()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, branch);
        QFETCH(QVariant, lo);
        QFETCH(QVariant, hi);
        const CategoryPage page = CategoryPage::fromJson(parsed(input));
        QCOMPARE(page.branch ? page.branch->slug : QStringLiteral("-"), branch);
        // Presence is compared first. A failed QCOMPARE leaves the test, so the dereferences below
        // are reached only when the optional holds a value.
        QCOMPARE(page.priceLo.has_value(), lo.isValid());
        QCOMPARE(page.priceHi.has_value(), hi.isValid());
        if (lo.isValid())
            QCOMPARE(*page.priceLo, lo.toLongLong());
        if (hi.isValid())
            QCOMPARE(*page.priceHi, hi.toLongLong());
    }

    void categoryPageReadsItsParts()
    {
        const CategoryPage page = CategoryPage::fromJson(parsed(
            R"({"data":[{"id":1},null,{"id":2}],"meta":{"current_page":"2","last_page":3,"total":41},)"
            R"("category":{"id":9,"slug":"tea","children":[{"slug":"green","children":[{"slug":"sencha"}]}]},)"
            R"("path":[{"slug":"food","name":"Еда"},{"slug":"tea","name":"Чай"}],)"
            R"("facets":[{"attribute":{"name":"Цвет"},"values":[{"id":12,"value":"Зелёный","count":"4"}]},{"values":5}],)"
            R"("brands":[{"id":3,"name":"Лао","count":2}],"sorts":[{"key":"price_asc","label":"Дешевле"}]})"));
        // Three entries were sent; the null between the two products is skipped and does not
        // become an empty card.
        QCOMPARE(page.products.items.size(), 2);
        QCOMPARE(page.products.currentPage, 2);
        QCOMPARE(page.products.total, 41);
        QCOMPARE(page.category.children.at(0).children.at(0).slug, QStringLiteral("sencha"));
        QCOMPARE(page.path.size(), 2);
        QCOMPARE(page.path.last().name, QStringLiteral("Чай"));
        // The second facet has no attribute, and a number where its values should be. It is kept
        // with an empty name and no values, so damaged facets do not shorten the list.
        QCOMPARE(page.facets.size(), 2);
        QCOMPARE(page.facets[0].name, QStringLiteral("Цвет"));
        QCOMPARE(page.facets[0].values.at(0).count, 4);
        QCOMPARE(page.facets[1].name, QString());
        QVERIFY(page.facets[1].values.isEmpty());
        QCOMPARE(page.brands.at(0).id, 3);
        QCOMPARE(page.sorts.at(0).label, QStringLiteral("Дешевле"));
    }

    // A tree deeper than any screen shows is cut, not followed to the bottom.
    void categoryTreesHaveADepthLimit()
    {
        // Built from the inside out: each pass wraps the tree so far as the only child of a new
        // level, so 40 passes put 40 levels above the empty object at the bottom.
        Json tree = Json::object();
        for (int level = 0; level < 40; ++level)
            tree = Json{{"slug", "level"}, {"children", Json::array({tree})}};
        int depth = 0;
        for (Category c = Category::fromJson(tree); !c.children.isEmpty(); c = c.children.first())
            ++depth;
        // Counts steps down and not categories: the root and 32 levels below it are kept, 33 on
        // the way down, out of the 41 sent.
        QCOMPARE(depth, 32);
    }

    void homeDefaults()
    {
        const HomeData bare = HomeData::fromJson(parsed("{}"));
        QCOMPARE(bare.store.name, QStringLiteral("Магазин"));
        QVERIFY(bare.hero.isEmpty() && bare.rails.isEmpty() && bare.categories.isEmpty());

        // Each part is damaged in its own way: a text where the list mid belongs, a text among the
        // products, a null store name, and slides and features that lack some keys.
        const HomeData home = HomeData::fromJson(parsed(
            R"({"hero":[{"title":"Скидки"},{"theme":"rose","text_tone":"dark","title":null}],"mid":"x",)"
            R"("rails":[{"products":[{"id":1},"x"]}],"features":[{"title":"Доставка"},{"icon":"truck"}],)"
            R"("store":{"name":null}})"));
        QCOMPARE(home.hero.size(), 2);
        // Defaults are filled in slide by slide: the first has neither theme nor tone and gets
        // both, the second keeps what it was sent.
        QCOMPARE(home.hero[0].theme, QStringLiteral("indigo"));
        QCOMPARE(home.hero[0].textTone, QStringLiteral("light"));
        QCOMPARE(home.hero[1].theme, QStringLiteral("rose"));
        QCOMPARE(home.hero[1].textTone, QStringLiteral("dark"));
        QVERIFY(!home.hero[1].title);
        QVERIFY(home.mid.isEmpty());
        QCOMPARE(home.rails[0].title, QString());
        // The text "x" is not a product and is skipped, like the null on the category page.
        QCOMPARE(home.rails[0].products.size(), 1);
        QCOMPARE(home.features[0].icon, QStringLiteral("check"));
        QCOMPARE(home.features[1].icon, QStringLiteral("truck"));
        // A null name gets the same default as a store that was not sent at all.
        QCOMPARE(home.store.name, QStringLiteral("Магазин"));
    }

    void searchCorrections_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QVariant>("fixedFrom");
        QTest::newRow("corrected layout") << QByteArray(R"({"query":"чай","fixed_from":"xfq","fixed_reason":"layout"})")
                                          << QVariant("xfq");
        // The reason alone does not make a correction; only fixed_from does.
        QTest::newRow("reason without a correction") << QByteArray(R"({"query":"чай","fixed_reason":"typo"})") << QVariant();
        QTest::newRow("null correction") << QByteArray(R"({"fixed_from":null})") << QVariant();
    }
    void searchCorrections()
    {
        QFETCH(QByteArray, input);
        QFETCH(QVariant, fixedFrom);
        const SearchPage page = SearchPage::fromJson(parsed(input));
        QCOMPARE(page.fixedFrom.has_value(), fixedFrom.isValid());
        // An invalid QVariant turns into an empty string, so this comparison also holds for the
        // rows without a correction.
        QCOMPARE(page.fixedFrom.value_or(QString()), fixedFrom.toString());
    }

    // The parameters of a listing query, in their order.
    void queries_data()
    {
        QTest::addColumn<CatalogQuery>("query");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<int>("active");
        const CatalogQuery d = CatalogQuery::defaults();
        // The page is written even at its default of 1; the other parameters appear only when they
        // are set.
        QTest::newRow("default") << d << R"({"page":1})" << 0;
        QTest::newRow("min, stock, two values, one brand")
            << d.copyWith({.min = 100, .inStock = true, .attrs = CatalogQuery::Ids{12, 7}, .brands = CatalogQuery::Ids{3}})
            << R"({"min":100,"stock":1,"attr":"12,7","brand":"3","page":1})" << 5; // price, stock, two values, a brand
        // The count is 8: the price once for both bounds, stock, sale, hit, stars, one attribute
        // value and two brands. Sort and page add nothing.
        QTest::newRow("everything")
            << d.copyWith({.sort = "new", .min = 1, .max = 9, .inStock = true, .onSale = true, .hits = true, .stars = 4,
                           .attrs = CatalogQuery::Ids{5}, .brands = CatalogQuery::Ids{8, 2}, .page = 3})
            << R"({"sort":"new","min":1,"max":9,"stock":1,"sale":1,"hit":1,"stars":4,"attr":"5","brand":"8,2","page":3})"
            << 8;
        QTest::newRow("max alone") << d.copyWith({.max = 500}) << R"({"max":500,"page":1})" << 1;
        // A flag set to false and an empty set leave no trace, neither in the parameters nor in
        // the count.
        QTest::newRow("false flags, empty sets")
            << d.copyWith({.inStock = false, .attrs = CatalogQuery::Ids{}, .brands = CatalogQuery::Ids{}})
            << R"({"page":1})" << 0;
        // The repeat is dropped and the first place kept: 5, 3, 5 becomes "5,3" and counts as two.
        QTest::newRow("a set holds an id once")
            << d.copyWith({.brands = CatalogQuery::Ids{5, 3, 5}}) << R"({"brand":"5,3","page":1})" << 2;
        QTest::newRow("sort only does not count") << d.copyWith({.sort = "rating"}) << R"({"sort":"rating","page":1})" << 0;
    }
    void queries()
    {
        QFETCH(CatalogQuery, query);
        QFETCH(QString, parameters);
        QFETCH(int, active);
        QCOMPARE(dumped(query.toQuery()), parameters);
        QCOMPARE(query.activeCount(), active);
    }

    void copyWith_data()
    {
        QTest::addColumn<CatalogQuery>("query");
        QTest::addColumn<QString>("parameters");
        // Each row changes one or two choices of this query, so the remaining parameters show that
        // fields left out of copyWith keep their values.
        const CatalogQuery base = CatalogQuery::defaults().copyWith(
            {.sort = "new", .min = 10, .max = 20, .hits = true, .stars = 3, .attrs = CatalogQuery::Ids{1}});
        QTest::newRow("page keeps the rest")
            << base.copyWith({.page = 3}) << R"({"sort":"new","min":10,"max":20,"hit":1,"stars":3,"attr":"1","page":3})";
        // Clearing removes both bounds, and the 50 given in the same call is ignored.
        QTest::newRow("clearing the price wins over a new min")
            << base.copyWith({.min = 50, .clearPrice = true}) << R"({"sort":"new","hit":1,"stars":3,"attr":"1","page":1})";
        QTest::newRow("stars replaced") << base.copyWith({.stars = 4}) << R"({"sort":"new","min":10,"max":20,"hit":1,"stars":4,"attr":"1","page":1})";
        QTest::newRow("stars cleared")
            << base.copyWith({.stars = 4, .clearStars = true}) << R"({"sort":"new","min":10,"max":20,"hit":1,"attr":"1","page":1})";
        // False is not the same as leaving the flag out: left out, hits would stay on as in the
        // base.
        QTest::newRow("sort replaced, flag off")
            << base.copyWith({.sort = "cheap", .hits = false}) << R"({"sort":"cheap","min":10,"max":20,"stars":3,"attr":"1","page":1})";
    }
    void copyWith()
    {
        QFETCH(CatalogQuery, query);
        QFETCH(QString, parameters);
        QCOMPARE(dumped(query.toQuery()), parameters);
    }

    void queryIdentity_data()
    {
        QTest::addColumn<CatalogQuery>("a");
        QTest::addColumn<CatalogQuery>("b");
        QTest::addColumn<bool>("equal");
        const CatalogQuery d = CatalogQuery::defaults();
        // One query passes through brands {5} on its way, the other gets there in one step.
        // Equality looks at the choices reached, not at the steps taken.
        QTest::newRow("built apart, same choices")
            << d.copyWith({.brands = CatalogQuery::Ids{5}}).copyWith({.stars = 4, .brands = CatalogQuery::Ids{5, 3}})
            << d.copyWith({.stars = 4, .brands = CatalogQuery::Ids{5, 3}}) << true;
        // The order of a set is part of the query, as it is of the parameters written: "5,3"
        // against "3,5".
        QTest::newRow("brands in another order")
            << d.copyWith({.brands = CatalogQuery::Ids{5, 3}}) << d.copyWith({.brands = CatalogQuery::Ids{3, 5}}) << false;
        QTest::newRow("another page") << d.copyWith({.page = 2}) << d << false;
        QTest::newRow("a price bound moved") << d.copyWith({.min = 100}) << d.copyWith({.max = 100}) << false;
        QTest::newRow("cleared back to default") << d.copyWith({.stars = 4}).copyWith({.clearStars = true}) << d << true;
        // Were the key a plain join of the parameters, the sort "x&min=5" would read just like the
        // sort x with a min of 5, and the two would share a cache entry.
        QTest::newRow("a sort that looks like another parameter")
            << d.copyWith({.sort = "x&min=5"}) << d.copyWith({.sort = "x", .min = 5}) << false;
    }
    void queryIdentity()
    {
        QFETCH(CatalogQuery, a);
        QFETCH(CatalogQuery, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        QCOMPARE(a != b, !equal);
        // QHash looks by hash before it compares, so equal queries with different hashes would
        // miss each other. Unequal ones may share a hash, so nothing is asked of them here.
        if (equal)
            QCOMPARE(qHash(a), qHash(b));
        // Used as a cache key, equal queries select one entry.
        QHash<CatalogQuery, int> cache{{a, 1}};
        QCOMPARE(cache.contains(b), equal);
    }
};

// Runs under QCoreApplication, so no display is needed. The moc file included below belongs to a
// Q_OBJECT class that is defined in a .cpp and has to be compiled together with it.
QTEST_GUILESS_MAIN(CatalogModelTest)
#include "catalog_model_test.moc"
