// CartRepository on the wire: the server cart and the favourites.
#include "data/cart_repository.h"
#include "repositories_test.h"

using namespace shop;
using shop::test::failsWithFormatError;

using CartCall = std::function<void(CartRepository &)>;
// requests_data() stores a callable in each row, so the std::function type is declared to Qt's
// meta-type system for addColumn and QFETCH to carry it.
Q_DECLARE_METATYPE(CartCall)

class CartRepositoryTest : public QObject {
    Q_OBJECT
    test::RepositoryFixture f;
    // Declared after f, so it is destroyed before the fixture whose api it was built from.
    std::unique_ptr<CartRepository> repo;

private slots:
    // Qt Test runs init() before every data row, so each row gets a freshly started fixture and a
    // new repository. The order matters: f.api is dereferenced only once start() has succeeded,
    // because a failed QVERIFY returns from init() at once and Qt Test then skips the row.
    void init()
    {
        QVERIFY(f.start());
        repo = std::make_unique<CartRepository>(*f.api);
    }
    // Runs after each row, also when the row failed; reset() on an empty pointer does nothing.
    void cleanup() { repo.reset(); }

    // Pairs a repository call with the request it must put on the wire. The lambdas are only
    // stored here; requests() runs them later against the repository that init() built for that
    // row, which is why they take it as a parameter.
    void requests_data()
    {
        QTest::addColumn<CartCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("cart") << CartCall([](CartRepository &r) { test::await(r.cart()); }) << QByteArray("GET")
                              << QByteArray("/cart") << QByteArray();
        // Designated initialisers must follow the declaration order of the struct, so quantity
        // comes first here, while the expected JSON has variant_id first.
        QTest::newRow("merge two lines")
            << CartCall([](CartRepository &r) { test::await(r.merge({{.quantity = 2, .variantId = 7}, {.quantity = 1, .variantId = 9}})); })
            << QByteArray("POST") << QByteArray("/cart/merge")
            << QByteArray(R"({"items":[{"variant_id":7,"quantity":2},{"variant_id":9,"quantity":1}]})");
        // An empty merge is still sent, with an empty items list, rather than being skipped on the
        // client.
        QTest::newRow("merge nothing") << CartCall([](CartRepository &r) { test::await(r.merge({})); })
                                       << QByteArray("POST") << QByteArray("/cart/merge") << QByteArray(R"({"items":[]})");
        // The first argument, 512, ends up in the path and the second, 3, in the body; swapping
        // them would give /cart/items/3.
        QTest::newRow("set quantity") << CartCall([](CartRepository &r) { test::await(r.setQuantity(512, 3)); })
                                      << QByteArray("PUT") << QByteArray("/cart/items/512") << QByteArray(R"({"quantity":3})");
        QTest::newRow("remove") << CartCall([](CartRepository &r) { test::await(r.remove(512)); })
                                << QByteArray("DELETE") << QByteArray("/cart/items/512") << QByteArray();
        // Differs from remove only by path: without an item id the DELETE addresses the whole
        // cart.
        QTest::newRow("clear") << CartCall([](CartRepository &r) { test::await(r.clear()); }) << QByteArray("DELETE")
                               << QByteArray("/cart") << QByteArray();
        QTest::newRow("favourites") << CartCall([](CartRepository &r) { test::await(r.favorites()); })
                                    << QByteArray("GET") << QByteArray("/favorites") << QByteArray();
        // 5, 3, 11 is deliberately unsorted, so a container that sorted the ids would change the
        // body to 3, 5, 11 and fail the row.
        QTest::newRow("merge favourites in set order")
            << CartCall([](CartRepository &r) { test::await(r.mergeFavorites({5, 3, 11})); }) << QByteArray("POST")
            << QByteArray("/favorites/merge") << QByteArray(R"({"product_ids":[5,3,11]})");
        QTest::newRow("toggle") << CartCall([](CartRepository &r) { test::await(r.toggleFavorite(44)); })
                                << QByteArray("POST") << QByteArray("/favorites/44/toggle") << QByteArray();
    }
    void requests()
    {
        QFETCH(CartCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        // The answer is set up before the call because the stored lambda awaits its task to the
        // end. An empty object is enough here: missing keys are read as defaults, while a body
        // that is no object would make the call throw.
        f.answer("{}");
        call(*repo);
        SHOP_CHECK_REQUEST(f.only(), method, path, "", body);
    }

    // Shapes of the cart answer, each with the variant ids and total that must come out of it.
    void cartAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<qint64>>("variants");
        QTest::addColumn<double>("total");
        // The total of 230 differs from the 2 x 100 that the priced line adds up to, so the test
        // shows that the server's total is kept and not recalculated. The second line has only a
        // variant id and must still be listed.
        const QByteArray cart = R"({"items":[{"id":1,"variant_id":7,"quantity":2,"price":"100"},{"variant_id":9}],"total":230,"count":99})";
        QTest::newRow("wrapped") << QByteArray("{\"data\":" + cart + "}") << QList<qint64>{7, 9} << 230.0;
        QTest::newRow("bare") << cart << QList<qint64>{7, 9} << 230.0;
        QTest::newRow("empty, wrapped") << QByteArray(R"({"data":{"items":[],"total":0}})") << QList<qint64>{} << 0.0;
        // A total sent as text is converted, "12.5" to 12.5, and a missing items key gives an
        // empty cart instead of an error.
        QTest::newRow("no items") << QByteArray(R"({"total":"12.5"})") << QList<qint64>{} << 12.5;
        // An object in place of the list is not taken as a single line: variant 7 must not appear.
        // A null total reads as 0.
        QTest::newRow("items not a list") << QByteArray(R"({"items":{"variant_id":7},"total":null})") << QList<qint64>{} << 0.0;
    }
    // Runs every answer through all five cart calls, since each of them returns a ServerCart and
    // must read it the same way.
    void cartAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<qint64>, variants);
        QFETCH(double, total);
        const QList<std::function<QCoro::Task<ServerCart>()>> calls{
            [&] { return repo->cart(); }, [&] { return repo->merge({}); }, [&] { return repo->setQuantity(7, 1); },
            [&] { return repo->remove(7); }, [&] { return repo->clear(); }};
        for (const auto &call : calls) {
            // One answer for each call, set just before it, so the number of answers stays in step
            // with the list above.
            f.answer(answer);
            const ServerCart cart = test::await(call());
            QList<qint64> got;
            for (const CartItem &i : cart.items)
                got << i.variantId;
            QCOMPARE(got, variants);
            // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing at
            // zero: the rows expecting 0.0 pass only on an exact 0.
            QCOMPARE(cart.total, total);
        }
    }

    void cartItemsKeepTheServersValues()
    {
        f.answer(R"({"items":[{"variant_id":7,"product_id":3,"quantity":2,"price":"100","name":null,"max_quantity":5}]})");
        // value(0) yields a default-made item when the list is empty, so a lost line shows up as a
        // failed comparison below and not as an out-of-range access.
        const CartItem item = test::await(repo->cart()).items.value(0);
        QCOMPARE(item.productId, 3);
        QCOMPARE(item.quantity, 2);
        QCOMPARE(item.price, 100.0);
        QCOMPARE(item.name, QString());
        // The answer has no key for this, so the check pins the default: an item counts as
        // purchasable unless told otherwise.
        QVERIFY(item.purchasable);
        QCOMPARE(item.maxQuantity, 5);
    }

    void favoritesAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QList<qint64>>("products");
        // 5.9 truncates to 5, which is already present, and the second 3 is dropped, so four
        // elements leave {3, 5}.
        QTest::newRow("duplicates collapse, reals truncate")
            << QByteArray(R"({"ids":[3,3,5.0,5.9],"data":[]})") << QList<qint64>{3, 5} << QList<qint64>{};
        // Id 8 has no card and cards 1 and 2 have no id in the list; neither side is filled in or
        // filtered from the other. The bare 7 among the cards is skipped.
        QTest::newRow("ids and cards are independent")
            << QByteArray(R"({"ids":[8],"data":[{"id":1},7,{"id":2}]})") << QList<qint64>{8} << QList<qint64>{1, 2};
        // Numeric text counts as an id, so "12" gives 12; null, true, "x" and the nested list are
        // dropped. The result keeps the order of arrival, 12 before 2.
        QTest::newRow("odd elements") << QByteArray(R"({"ids":["12",null,true,"x",[4],2]})") << QList<qint64>{12, 2}
                                      << QList<qint64>{};
        QTest::newRow("ids not a list") << QByteArray(R"({"ids":5,"data":{"id":1}})") << QList<qint64>{} << QList<qint64>{};
        // Unlike the cart, favourites are read from the top level only. There "ids" is missing and
        // "data" is an object instead of a list, so both results are empty.
        QTest::newRow("data wrapping is not undone")
            << QByteArray(R"({"data":{"ids":[1],"data":[{"id":1}]}})") << QList<qint64>{} << QList<qint64>{};
    }
    void favoritesAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<qint64>, ids);
        QFETCH(QList<qint64>, products);
        // Both calls must read the answer alike. The id passed to mergeFavorites, 1, is in none of
        // the expected id lists, so a result built from the argument would fail.
        for (bool viaMerge : {false, true}) {
            f.answer(answer);
            const FavoritesResult result = viaMerge ? test::await(repo->mergeFavorites({1})) : test::await(repo->favorites());
            // The ids are copied out through iterators into a list, which makes the comparison
            // check their order as well as their values.
            QCOMPARE(QList<qint64>(result.ids.begin(), result.ids.end()), ids);
            QList<qint64> got;
            for (const ProductCard &c : result.products)
                got << c.id;
            QCOMPARE(got, products);
        }
    }

    // Only a JSON true at the top level means favourite; 1, the text "true", a missing key and a
    // wrapped answer all read as false without an error.
    void toggleAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("favorite");
        QTest::newRow("true") << QByteArray(R"({"favorite":true})") << true;
        QTest::newRow("false") << QByteArray(R"({"favorite":false})") << false;
        QTest::newRow("one") << QByteArray(R"({"favorite":1})") << false;
        QTest::newRow("text true") << QByteArray(R"({"favorite":"true"})") << false;
        QTest::newRow("missing") << QByteArray("{}") << false;
        QTest::newRow("wrapped") << QByteArray(R"({"data":{"favorite":true}})") << false;
    }
    void toggleAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, favorite);
        f.answer(answer);
        QCOMPARE(test::await(repo->toggleFavorite(1)), favorite);
    }

    // The first three bodies are valid JSON of the wrong type and the last is no JSON at all; all
    // must end in the same format error.
    void bodiesThatAreNotObjectsFail_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("list") << QByteArray("[]");
        QTest::newRow("text") << QByteArray(R"("ok")");
        QTest::newRow("true") << QByteArray("true");
        QTest::newRow("empty") << QByteArray("");
    }
    void bodiesThatAreNotObjectsFail()
    {
        QFETCH(QByteArray, answer);
        // Three answers for the three calls below; adding a call means raising this count.
        for (int i = 0; i < 3; ++i)
            f.answer(answer);
        QVERIFY(failsWithFormatError([&] { test::await(repo->cart()); }));
        QVERIFY(failsWithFormatError([&] { test::await(repo->favorites()); }));
        QVERIFY(failsWithFormatError([&] { test::await(repo->toggleFavorite(1)); }));
    }
};

// Starts the tests under QCoreApplication, which gives an event loop without needing a display.
// The .moc include below must stay after the class, because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(CartRepositoryTest)
#include "repositories_test_cart.moc"
