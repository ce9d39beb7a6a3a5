// OrdersRepository on the wire: orders, checkout, pickup points, promo codes,
// payments, reviews and questions.
#include "data/orders_repository.h"
#include "repositories_test.h"

using namespace shop;
using shop::test::failsWithFormatError;

// Answers holding "//" are written as plain string literals: moc misreads raw strings that hold it.
using OrdersCall = std::function<void(OrdersRepository &)>;
// Needed for the std::function column that requests_data() fills and requests() fetches.
Q_DECLARE_METATYPE(OrdersCall)

class OrdersRepositoryTest : public QObject {
    Q_OBJECT
    test::RepositoryFixture f;
    // Empty until init() has started the fixture; the tests use it without a null check, relying
    // on Qt Test to skip a row whose init() failed.
    std::unique_ptr<OrdersRepository> repo;

private slots:
    // Builds fixture and repository anew for each row, in this order, because the constructor is
    // given *f.api.
    void init()
    {
        QVERIFY(f.start());
        repo = std::make_unique<OrdersRepository>(*f.api);
    }
    // Drops the repository before the next init() calls f.start() again.
    void cleanup() { repo.reset(); }

    // Besides the expected request, each row names the answer to give, because one call, place,
    // does not accept the empty object that serves the others.
    void requests_data()
    {
        QTest::addColumn<OrdersCall>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        // place() demands an object under "data" and would throw on "{}", ending the row before
        // its request is checked.
        const QByteArray placed = R"({"data":{"id":1}})";

        // orders() takes no page argument and asks for page 1 explicitly.
        QTest::newRow("orders") << OrdersCall([](OrdersRepository &r) { test::await(r.orders()); }) << QByteArray("{}")
                                << QByteArray("GET") << QByteArray("/orders") << QByteArray("page=1") << QByteArray();
        QTest::newRow("order") << OrdersCall([](OrdersRepository &r) { test::await(r.order(1042)); }) << QByteArray("{}")
                               << QByteArray("GET") << QByteArray("/orders/1042") << QByteArray() << QByteArray();
        QTest::newRow("checkout") << OrdersCall([](OrdersRepository &r) { test::await(r.checkoutOptions()); })
                                  << QByteArray("{}") << QByteArray("GET") << QByteArray("/checkout") << QByteArray()
                                  << QByteArray();
        // Without a pickup point the key is still sent, as null, rather than left out of the body.
        QTest::newRow("courier quote") << OrdersCall([](OrdersRepository &r) { test::await(r.deliveryCost("courier")); })
                                       << QByteArray("{}") << QByteArray("POST") << QByteArray("/checkout/delivery-cost")
                                       << QByteArray() << QByteArray(R"({"delivery_method":"courier","pickup_point_id":null})");
        QTest::newRow("pickup quote") << OrdersCall([](OrdersRepository &r) { test::await(r.deliveryCost("pickup", 12)); })
                                      << QByteArray("{}") << QByteArray("POST") << QByteArray("/checkout/delivery-cost")
                                      << QByteArray() << QByteArray(R"({"delivery_method":"pickup","pickup_point_id":12})");
        // The arguments are city first and text second, while the query has the text as q first
        // and the city after it. The space in the text becomes a plus sign.
        QTest::newRow("pickup search, text and city")
            << OrdersCall([](OrdersRepository &r) { test::await(r.searchPickupPoints("Казань", "Баумана 1")); })
            << QByteArray("{}") << QByteArray("GET") << QByteArray("/pickup-points/search")
            << QByteArray("q=%D0%91%D0%B0%D1%83%D0%BC%D0%B0%D0%BD%D0%B0+1&city=%D0%9A%D0%B0%D0%B7%D0%B0%D0%BD%D1%8C") << QByteArray();
        // An absent text drops the q parameter altogether; it is not sent empty.
        QTest::newRow("pickup search, city only")
            << OrdersCall([](OrdersRepository &r) { test::await(r.searchPickupPoints("Omsk", std::nullopt)); })
            << QByteArray("{}") << QByteArray("GET") << QByteArray("/pickup-points/search") << QByteArray("city=Omsk")
            << QByteArray();
        // With both arguments absent the request goes out with no query at all, and no error is
        // raised on the client.
        QTest::newRow("pickup search, nothing")
            << OrdersCall([](OrdersRepository &r) { test::await(r.searchPickupPoints(std::nullopt, std::nullopt)); })
            << QByteArray("{}") << QByteArray("GET") << QByteArray("/pickup-points/search") << QByteArray() << QByteArray();
        QTest::newRow("promo") << OrdersCall([](OrdersRepository &r) { test::await(r.promo("SALE10")); })
                               << QByteArray("{}") << QByteArray("POST") << QByteArray("/checkout/promo") << QByteArray()
                               << QByteArray(R"({"code":"SALE10"})");
        // The JSON is passed on as given: same keys in the same order, with the zero bonus kept
        // and nothing added.
        QTest::newRow("place") << OrdersCall([](OrdersRepository &r) {
            test::await(r.place(Json::parse(R"({"delivery_method":"courier","address_id":3,"bonus":0})")));
        }) << placed << QByteArray("POST") << QByteArray("/checkout") << QByteArray()
                               << QByteArray(R"({"delivery_method":"courier","address_id":3,"bonus":0})");
        // The order id in the path says everything, so the POST has an empty body, unlike the
        // switch below, which has to name the new method.
        QTest::newRow("pay") << OrdersCall([](OrdersRepository &r) { test::await(r.pay(77)); }) << QByteArray("{}")
                             << QByteArray("POST") << QByteArray("/orders/77/pay") << QByteArray() << QByteArray();
        QTest::newRow("switch payment")
            << OrdersCall([](OrdersRepository &r) { test::await(r.switchPayment(77, "cash")); }) << QByteArray("{}")
            << QByteArray("POST") << QByteArray("/orders/77/payment") << QByteArray()
            << QByteArray(R"({"payment_method":"cash"})");
        // The advantages are left unset and go out as null, not as a missing key or empty text.
        // The consent flag is not among the fields given here; the repository adds it itself.
        QTest::newRow("review without advantages")
            << OrdersCall([](OrdersRepository &r) {
                   test::await(r.review("tea", {.body = "Вкусно", .disadvantages = "Дорого", .rating = 4}));
               })
            << QByteArray("{}") << QByteArray("POST") << QByteArray("/catalog/products/tea/reviews") << QByteArray()
            << QByteArray(R"({"rating":4,"body":"Вкусно","advantages":null,"disadvantages":"Дорого","consent":true})");
        // The slash in the slug is escaped to %2F, since a plain one would split it into two path
        // segments. As with a review, consent is added to the body.
        QTest::newRow("question, slug kept as one segment")
            << OrdersCall([](OrdersRepository &r) { test::await(r.ask("a/b", "Есть ли в красном?")); })
            << QByteArray("{}") << QByteArray("POST") << QByteArray("/catalog/products/a%2Fb/questions") << QByteArray()
            << QByteArray(R"({"body":"Есть ли в красном?","consent":true})");
    }
    // One answer is set, one call made and one request expected, so a call that sent more would
    // not match a row of this table.
    void requests()
    {
        QFETCH(OrdersCall, call);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        f.answer(answer);
        call(*repo);
        SHOP_CHECK_REQUEST(f.only(), method, path, query, body);
    }

    void orderListIsTheFirstPage()
    {
        // The text "x" in the list is dropped, leaving orders 3 and 2 in the server's order. The
        // total of 31 comes from "meta" and has nothing to do with the two items received.
        f.answer(R"({"data":[{"id":3,"status":{"label":"Собран"}},"x",{"id":2}],"meta":{"current_page":1,"last_page":4,"total":31}})");
        const Paginated<Order> page = test::await(repo->orders());
        QCOMPARE(page.items.size(), 2);
        QCOMPARE(page.items[0].id, 3);
        QCOMPARE(page.items[0].status.label, QStringLiteral("Собран"));
        QCOMPARE(page.lastPage, 4);
        QCOMPARE(page.total, 31);
    }

    // An order is accepted with or without the "data" wrapper, and its total as text or as a
    // number.
    void orderAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("id");
        QTest::newRow("wrapped") << QByteArray(R"({"data":{"id":12,"total":"990"}})") << qint64(12);
        QTest::newRow("bare") << QByteArray(R"({"id":12,"total":990})") << qint64(12);
        // An order without any keys is no error: its id and total read as 0.
        QTest::newRow("missing keys") << QByteArray(R"({})") << qint64(0);
    }
    void orderAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, id);
        // order() and switchPayment() both return an Order and must read each answer alike. Their
        // argument, 1, is not the expected id 12, so the id has to come from the answer.
        for (bool viaSwitch : {false, true}) {
            f.answer(answer);
            const Order o = viaSwitch ? test::await(repo->switchPayment(1, "card")) : test::await(repo->order(1));
            QCOMPARE(o.id, id);
            // The expected total is derived from the id to save a column: 990 for the rows with id
            // 12 and 0 for the row without keys.
            QCOMPARE(o.total, id ? 990.0 : 0.0);
            // None of the answers names a payment method, so the label must fall back to a dash
            // instead of staying empty.
            QCOMPARE(o.paymentMethod.label, QStringLiteral("—"));
        }
    }

    // A cost that is absent, null or of a wrong type reads as 0, while numeric text is converted,
    // "120" to 120.
    void deliveryCosts_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<double>("cost");
        QTest::newRow("number") << QByteArray(R"({"cost":350})") << 350.0;
        QTest::newRow("real") << QByteArray(R"({"cost":199.5})") << 199.5;
        QTest::newRow("absent") << QByteArray("{}") << 0.0;
        QTest::newRow("null") << QByteArray(R"({"cost":null})") << 0.0;
        QTest::newRow("numeric text") << QByteArray(R"({"cost":"120"})") << 120.0;
        QTest::newRow("a list") << QByteArray(R"({"cost":[1]})") << 0.0;
    }
    void deliveryCosts()
    {
        QFETCH(QByteArray, answer);
        QFETCH(double, cost);
        f.answer(answer);
        // The tolerance of QCOMPARE is relative, so the rows that expect 0.0 demand an exact zero.
        QCOMPARE(test::await(repo->deliveryCost("courier")), cost);
    }

    void pickupPointAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<qint64>>("ids");
        // "rows" wins when both lists are present, so point 9 from "data" must not show up.
        QTest::newRow("rows") << QByteArray(R"({"rows":[{"id":1},{"id":2}],"data":[{"id":9}]})") << QList<qint64>{1, 2};
        QTest::newRow("data without rows") << QByteArray(R"({"data":[{"id":9},4]})") << QList<qint64>{9};
        // A null counts as missing and the reader falls back to "data", just as in the row above,
        // where the key is absent.
        QTest::newRow("rows null") << QByteArray(R"({"rows":null,"data":[{"id":9}]})") << QList<qint64>{9};
        // A value that is present but no list ends the search: the result is empty and "data" is
        // not tried, although it holds a point.
        QTest::newRow("rows not a list") << QByteArray(R"({"rows":"none","data":[{"id":9}]})") << QList<qint64>{};
        QTest::newRow("neither") << QByteArray("{}") << QList<qint64>{};
    }
    void pickupPointAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<qint64>, ids);
        f.answer(answer);
        QList<qint64> got;
        for (const PickupPoint &p : test::await(repo->searchPickupPoints("Omsk", std::nullopt)))
            got << p.id;
        QCOMPARE(got, ids);
    }

    // Placing an order is read strictly. The order has to be an object under "data", whereas
    // order() also takes a bare one.
    void placeAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("paymentUrl"); // empty: none
        // The payment address stands beside "data", not inside the order.
        QTest::newRow("with a payment page") << QByteArray("{\"data\":{\"id\":5},\"payment_url\":\"https://pay.test/5\"}")
                                             << false << "https://pay.test/5";
        QTest::newRow("no payment page") << QByteArray(R"({"data":{"id":5}})") << false << "";
        // A number in place of the address counts as no payment page; the order itself is still
        // returned.
        QTest::newRow("payment url not a text") << QByteArray(R"({"data":{"id":5},"payment_url":5})") << false << "";
        // Falling back to the outer object would give an order with id 5; instead the call has to
        // fail.
        QTest::newRow("no data") << QByteArray(R"({"id":5})") << true << "";
        QTest::newRow("data is a list") << QByteArray(R"({"data":[{"id":5}]})") << true << "";
        QTest::newRow("a list") << QByteArray(R"([{"id":5}])") << true << "";
    }
    void placeAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, failed);
        QFETCH(QString, paymentUrl);
        f.answer(answer);
        // Carries the result out of the lambda below and stays empty when the call throws.
        std::optional<PlacedOrder> placed;
        QCOMPARE(failsWithFormatError([&] { placed = test::await(repo->place(Json::object())); }), failed);
        // In the failing rows there is no value to look at, and dereferencing the empty optional
        // would be undefined behaviour.
        if (!failed) {
            QCOMPARE(placed->order.id, 5);
            QCOMPARE(placed->paymentUrl.value_or(QString()), paymentUrl);
            // value_or() above gives the same empty text for a missing address and an empty one,
            // so presence is checked on its own.
            QCOMPARE(placed->paymentUrl.has_value(), !paymentUrl.isEmpty());
        }
    }

    // An empty paymentUrl in a row means that the optional must have no value, not that it holds
    // an empty text.
    void payAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("paymentUrl");
        QTest::newRow("address") << QByteArray("{\"payment_url\":\"https://pay.test/7\"}") << "https://pay.test/7";
        QTest::newRow("none") << QByteArray("{}") << "";
        QTest::newRow("null") << QByteArray(R"({"payment_url":null})") << "";
        // pay() looks at the top level only, so an address inside "data" is ignored without an
        // error.
        QTest::newRow("wrapped is not read") << QByteArray("{\"data\":{\"payment_url\":\"https://pay.test/7\"}}") << "";
    }
    void payAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, paymentUrl);
        f.answer(answer);
        const std::optional<QString> url = test::await(repo->pay(7));
        QCOMPARE(url.has_value(), !paymentUrl.isEmpty());
        QCOMPARE(url.value_or(QString()), paymentUrl);
    }

    // The server's message is passed through when it is a text. Otherwise each call falls back to
    // its own Russian sentence, which is why reviews and questions have separate columns.
    void messagesOfWriteCalls_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("review");
        QTest::addColumn<QString>("question");
        QTest::newRow("server message") << QByteArray(R"({"message":"Спасибо!"})") << "Спасибо!" << "Спасибо!";
        QTest::newRow("no message") << QByteArray("{}") << "Отзыв отправлен." << "Вопрос отправлен.";
        // A number is not turned into the text "1"; it is treated like a missing message.
        QTest::newRow("message not a text") << QByteArray(R"({"message":1})") << "Отзыв отправлен." << "Вопрос отправлен.";
    }
    void messagesOfWriteCalls()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, review);
        QFETCH(QString, question);
        // Set twice, once for the review and once for the question sent below.
        f.answer(answer);
        f.answer(answer);
        QCOMPARE(test::await(repo->review("tea", {.body = "ok", .rating = 5})), review);
        QCOMPARE(test::await(repo->ask("tea", "?")), question);
    }

    void readersOfWholeBodies()
    {
        // Amounts come both as text and as numbers, the balance as "300" and the maximum as 150,
        // and both must read as numbers. The cart inside the answer is read along with the
        // options.
        f.answer(R"({"bonus":{"balance":"300","max":150},"delivery_methods":[{"code":"courier","fee":"250"}],"cart":{"items":[{"variant_id":4}],"total":90}})");
        const CheckoutOptions options = test::await(repo->checkoutOptions());
        QCOMPARE(options.bonusBalance, 300);
        QCOMPARE(options.bonusMax, 150);
        // value(0) gives a default-made method if the list came out empty, so the failure shows as
        // a wrong fee.
        QCOMPARE(options.deliveryMethods.value(0).fee, 250.0);
        QCOMPARE(options.cart.items.size(), 1);

        // A numeric 1 counts as true for "ok", unlike the favourite flag in the cart tests, where
        // only a JSON true does.
        f.answer(R"({"ok":1,"discount":"300","code":"SALE"})");
        const PromoResult promo = test::await(repo->promo("sale"));
        QVERIFY(promo.ok);
        QCOMPARE(promo.discount, 300.0);
        // The code comes back as the server writes it, "SALE", not as the lower-case "sale" that
        // was sent.
        QCOMPARE(promo.code, std::optional<QString>("SALE"));
    }

    void bodiesThatAreNotObjectsFail()
    {
        // Arguments are the bare minimum, since only the answer matters. place() is not in the
        // list; placeAnswers() covers a bare list for it.
        const QList<std::function<void()>> calls{
            [&] { test::await(repo->orders()); },           [&] { test::await(repo->order(1)); },
            [&] { test::await(repo->checkoutOptions()); },  [&] { test::await(repo->deliveryCost("courier")); },
            [&] { test::await(repo->searchPickupPoints({}, {})); }, [&] { test::await(repo->promo("x")); },
            [&] { test::await(repo->pay(1)); },             [&] { test::await(repo->switchPayment(1, "card")); },
            [&] { test::await(repo->review("s", {})); },    [&] { test::await(repo->ask("s", "q")); }};
        for (const auto &call : calls) {
            // A list is valid JSON, so the error must come from the check that the body is an
            // object and not from the parser. The answer is set once per call, inside the loop.
            f.answer("[1]");
            // QVERIFY returns from the test at the first call that does not fail as expected, so
            // the calls after it are not run.
            QVERIFY(failsWithFormatError(call));
        }
    }
};

// Runs without a GUI application object. As the class sits in a .cpp file, the generated .moc has
// to be included after it.
QTEST_GUILESS_MAIN(OrdersRepositoryTest)
#include "repositories_test_orders.moc"
