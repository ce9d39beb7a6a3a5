// CatalogRepository on the wire: the five catalogue reads and the answer
// shapes each accepts.
#include "data/catalog_repository.h"
#include "repositories_test.h"

using namespace shop;
using shop::test::failsWithFormatError;

using CatalogCall = std::function<void(CatalogRepository &)>;
// Lets the callable travel through the "call" column of requests_data().
Q_DECLARE_METATYPE(CatalogCall)

class CatalogRepositoryTest : public QObject {
    Q_OBJECT
    test::RepositoryFixture f;
    // Rebuilt for every row by init() and released by cleanup(), so no repository state passes
    // from one row to the next.
    std::unique_ptr<CatalogRepository> repo;

private slots:
    // start() has to succeed before f.api is used; on failure QVERIFY leaves the function and repo
    // stays empty.
    void init()
    {
        QVERIFY(f.start());
        repo = std::make_unique<CatalogRepository>(*f.api);
    }
    void cleanup() { repo.reset(); }

    // Rows hold only path and query, because every catalogue call is a GET without a body;
    // requests() fixes those two itself.
    void requests_data()
    {
        QTest::addColumn<CatalogCall>("call");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("query");
        // copyWith() changes just the named fields, so the page stays at the default 1, which the
        // "filtered" row expects at the end of its query. The attribute ids are given as 12, 7 to
        // show that their order is kept.
        const CatalogQuery filtered = CatalogQuery::defaults().copyWith(
            {.sort = "price_asc", .min = 100, .inStock = true, .attrs = CatalogQuery::Ids{12, 7}, .brands = CatalogQuery::Ids{3}});

        QTest::newRow("home") << CatalogCall([](CatalogRepository &r) { test::await(r.home()); })
                              << QByteArray("/catalog/home") << QByteArray();
        QTest::newRow("categories") << CatalogCall([](CatalogRepository &r) { test::await(r.categories()); })
                                    << QByteArray("/catalog/categories") << QByteArray();
        // Of the default query only the page is written; unset filters and the sort leave no empty
        // parameters behind.
        QTest::newRow("category, default query")
            << CatalogCall([](CatalogRepository &r) { test::await(r.category("tea", CatalogQuery::defaults())); })
            << QByteArray("/catalog/categories/tea") << QByteArray("page=1");
        // The query is captured by value, since the lambda runs after requests_data() has
        // returned. Ids are joined by a comma that is escaped, so 12 and 7 become attr=12%2C7, and
        // inStock = true is sent as stock=1.
        QTest::newRow("category, filtered")
            << CatalogCall([filtered](CatalogRepository &r) { test::await(r.category("tea", filtered)); })
            << QByteArray("/catalog/categories/tea")
            << QByteArray("sort=price_asc&min=100&stock=1&attr=12%2C7&brand=3&page=1");
        // A slug stays one path segment whatever it holds.
        QTest::newRow("category, slug with a slash")
            << CatalogCall([](CatalogRepository &r) { test::await(r.category("../auth/me?x", CatalogQuery::defaults())); })
            << QByteArray("/catalog/categories/..%2Fauth%2Fme%3Fx") << QByteArray("page=1");
        QTest::newRow("product") << CatalogCall([](CatalogRepository &r) { test::await(r.product("green-tea")); })
                                 << QByteArray("/catalog/products/green-tea") << QByteArray();
        // In a path the slug is percent-encoded as UTF-8 and its space becomes %20; in the search
        // rows below a space in the query becomes a plus sign.
        QTest::newRow("product, slug with a space")
            << CatalogCall([](CatalogRepository &r) { test::await(r.product("чай 2")); })
            << QByteArray("/catalog/products/%D1%87%D0%B0%D0%B9%202") << QByteArray();
        QTest::newRow("search") << CatalogCall([](CatalogRepository &r) { test::await(r.search("green tea")); })
                                << QByteArray("/catalog/search") << QByteArray("q=green+tea&page=1");
        // The flag adds exact=1 after the page; the row above shows that without it the parameter
        // is left out, not sent as 0.
        QTest::newRow("exact search")
            << CatalogCall([](CatalogRepository &r) { test::await(r.search("green tea", true)); })
            << QByteArray("/catalog/search") << QByteArray("q=green+tea&page=1&exact=1");
    }
    void requests()
    {
        QFETCH(CatalogCall, call);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, query);
        // Each of these calls accepts an empty object, so the row ends in the request check and
        // not in a format error.
        f.answer("{}");
        call(*repo);
        SHOP_CHECK_REQUEST(f.only(), "GET", path, query, "");
    }

    // home, category and search read the body itself and demand an object.
    void objectAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("failed");
        // Here "data" is a list, which product cannot unwrap; it then reads the outer object and
        // so does not fail either.
        QTest::newRow("object") << QByteArray(R"({"data":[{"id":1}],"meta":{"total":1}})") << false;
        QTest::newRow("list") << QByteArray(R"([{"id":1}])") << true;
        QTest::newRow("number") << QByteArray("3") << true;
        // null is valid JSON but no object, so it is refused like the list and the number, not
        // treated as an empty answer.
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("empty body") << QByteArray("") << true;
    }
    void objectAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, failed);
        // One answer for each of the four calls below.
        for (int i = 0; i < 4; ++i)
            f.answer(answer);
        // Compares with the expected flag instead of demanding a failure, so the "object" row also
        // proves that a good body raises no format error.
        QCOMPARE(failsWithFormatError([&] { test::await(repo->home()); }), failed);
        QCOMPARE(failsWithFormatError([&] { test::await(repo->category("c", CatalogQuery::defaults())); }), failed);
        QCOMPARE(failsWithFormatError([&] { test::await(repo->search("q")); }), failed);
        // product looks inside "data" first, yet the body around it must be an object here too.
        QCOMPARE(failsWithFormatError([&] { test::await(repo->product("p")); }), failed);
    }

    void homeIsReadFromTheBodyItself()
    {
        // The answer carries two store names, one under "data" and one at the top; taking the
        // first would mean that home had been unwrapped.
        f.answer(R"({"data":{"store":{"name":"Не то"}},"store":{"name":"Лавка"},"rails":[{"title":"Хиты","products":[{"id":5}]}]})");
        const HomeData home = test::await(repo->home());
        QCOMPARE(home.store.name, QStringLiteral("Лавка"));
        // A mismatch ends the test here, so rails[0] below is reached only when there is exactly
        // one rail.
        QCOMPARE(home.rails.size(), 1);
        QCOMPARE(home.rails[0].products.at(0).id, 5);
    }

    void categoryTrees_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("slugs"); // roots, then the first root's children
        // The roots a and b come first, then a1 from the first root. The number 7 among the
        // children is skipped without spoiling its neighbours.
        QTest::newRow("tree") << QByteArray(R"({"data":[{"slug":"a","children":[{"slug":"a1"},7]},{"slug":"b"}]})")
                              << QStringList{"a", "b", "a1"};
        // A missing or mistyped "data" gives an empty tree, while a body that is a bare list is an
        // error, as categoriesRefuseABareList() shows.
        QTest::newRow("no data") << QByteArray("{}") << QStringList{};
        QTest::newRow("data is a text") << QByteArray(R"({"data":"none"})") << QStringList{};
    }
    void categoryTrees()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, slugs);
        f.answer(answer);
        const QList<Category> roots = test::await(repo->categories());
        QStringList got;
        for (const Category &c : roots)
            got << c.slug;
        // first() needs a non-empty list, and two of the rows expect no roots at all.
        if (!roots.isEmpty()) {
            for (const Category &c : roots.first().children)
                got << c.slug;
        }
        QCOMPARE(got, slugs);
    }

    void categoriesRefuseABareList()
    {
        f.answer(R"([{"slug":"a"}])");
        QVERIFY(failsWithFormatError([&] { test::await(repo->categories()); }));
    }

    // The same product in three wrappings; all rows must give id 8, slug "tea" and the single
    // variant 81, so the expected values stand in the test itself.
    void productAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("wrapped") << QByteArray(R"({"data":{"id":8,"slug":"tea","variants":[{"id":81}]}})");
        QTest::newRow("bare") << QByteArray(R"({"id":8,"slug":"tea","variants":[{"id":81}]})");
        // When "data" is no object the outer body is read as the product. The id given as text
        // becomes 8, and "junk" is dropped from the variants, which leaves one.
        QTest::newRow("data not an object")
            << QByteArray(R"({"data":"x","id":"8","slug":"tea","variants":[{"id":81},"junk"]})");
    }
    void productAnswers()
    {
        QFETCH(QByteArray, answer);
        f.answer(answer);
        const Product p = test::await(repo->product("tea"));
        QCOMPARE(p.card.id, 8);
        QCOMPARE(p.card.slug, QStringLiteral("tea"));
        QCOMPARE(p.variants.size(), 1);
        QCOMPARE(p.variants[0].id, 81);
    }

    void categoryAndSearchPagesCarryTheirPaging()
    {
        // The two raw strings are joined by the compiler into one body. The total is sent as the
        // text "48" and must come out as a number, and the price range has only its lower end.
        f.answer(R"({"data":[{"id":1},{"id":2}],"meta":{"current_page":2,"last_page":5,"total":"48"},)"
                 R"("category":{"slug":"tea","name":"Чай"},"price":{"lo":100}})");
        const CategoryPage page = test::await(repo->category("tea", CatalogQuery::defaults().copyWith({.page = 2})));
        QCOMPARE(page.products.items.size(), 2);
        QCOMPARE(page.products.currentPage, 2);
        QCOMPARE(page.products.lastPage, 5);
        QCOMPARE(page.products.total, 48);
        QCOMPARE(page.category.name, QStringLiteral("Чай"));
        QCOMPARE(page.priceLo, std::optional<std::int64_t>(100));
        // A missing upper bound stays empty instead of becoming 0, which would look like a real
        // limit.
        QVERIFY(!page.priceHi);

        // The search was for xfq, the keys that type чай on a Russian keyboard. The page must show
        // the server's corrected query and keep the typed text in fixedFrom.
        f.answer(R"({"data":[{"id":3}],"meta":{"total":1},"query":"чай","fixed_from":"xfq","fixed_reason":"layout"})");
        const SearchPage found = test::await(repo->search("xfq"));
        QCOMPARE(found.products.items.size(), 1);
        QCOMPARE(found.query, QStringLiteral("чай"));
        QCOMPARE(found.fixedFrom, std::optional<QString>("xfq"));
        QCOMPARE(found.fixedReason, std::optional<QString>("layout"));
    }
};

// No widgets are used, so a QCoreApplication is enough to run the event loop the awaited calls
// need.
QTEST_GUILESS_MAIN(CatalogRepositoryTest)
#include "repositories_test_catalog.moc"
