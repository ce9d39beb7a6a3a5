// The sign-in hand-over, seen from the shop's side: a guest's cart and
// favourites reach the account in one merge call each (cart first), the
// copies on this machine are cleared, and the loaders that follow the session
// load again. A refused merge loses nothing of the guest's.
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::CannedResponse;
using shop::test::RecordedRequest;
using shop::test::ScriptedShop;

namespace {

Json card(std::int64_t id, std::int64_t variantId, double price)
{
    return Json{{"id", id},           {"slug", "tovar-" + std::to_string(id)}, {"name", "Товар " + std::to_string(id)},
                {"price", price},     {"variant_id", variantId},               {"purchasable", true},
                {"available", 5}};
}

const QByteArray homeBody =
    QByteArray::fromStdString(Json{{"rails", Json::array({Json{{"title", "Хиты"},
                                                               {"products", Json::array({card(1, 101, 500), card(2, 102, 250)})}}})}}
                                  .dump());

// The shop's side of sign-in: a token, a merge that keeps what it was given,
// and empty account lists.
void scriptSignedInShop(ScriptedShop &shop)
{
    shop.on("GET", "/catalog/home", 200, homeBody);
    shop.on("POST", "/auth/login", 200, R"({"token":"tok-handover","user":{"name":"Ольга","email":"olga@example.com"}})");
    shop.on("POST", "/cart/merge", [](const RecordedRequest &request) {
        Json items = Json::array();
        double total = 0;
        const Json body = Json::parse(request.body.toStdString());
        for (const Json &item : field(body, "items")) {
            const double price = item["variant_id"] == 101 ? 480.0 : 250.0; // the account's own prices
            items.push_back(Json{{"variant_id", item["variant_id"]},
                                 {"product_id", item["variant_id"].get<int>() - 100},
                                 {"quantity", item["quantity"]},
                                 {"price", price},
                                 {"name", "Товар"}});
            total += price * item["quantity"].get<int>();
        }
        return CannedResponse::json(200, QByteArray::fromStdString(Json{{"data", {{"items", items}, {"total", total}}}}.dump()));
    });
    shop.on("POST", "/favorites/merge", [](const RecordedRequest &request) {
        const Json ids = Json::parse(request.body.toStdString())["product_ids"];
        return CannedResponse::json(200, QByteArray::fromStdString(Json{{"ids", ids}, {"data", Json::array()}}.dump()));
    });
    shop.on("GET", "/favorites", 200, R"({"ids":[1,2],"data":[]})");
    shop.on("GET", "/orders", 200, R"({"data":[],"meta":{"current_page":1,"last_page":1,"total":0}})");
    shop.on("GET", "/addresses", 200, R"({"data":[{"id":7,"formatted":"Москва, Тверская, 1"}]})");
    shop.on("GET", "/recipients", 200, R"({"data":[]})");
}

// A guest who saw the home page and put both of its products in the cart and
// in the favourites.
void shopAsGuest(AppScope &scope)
{
    QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
    QTRY_VERIFY(!scope.cart()->loading());
    const HomeData home = await(scope.catalogLoaders().home->future());
    QCOMPARE(home.rails.size(), 1);
    for (const ProductCard &product : home.rails.first().products) {
        await(scope.cart()->add(product));
        await(scope.favorites()->toggle(product.id));
    }
    await(scope.cart()->add(home.rails.first().products.first())); // a second unit of the first one
    QCOMPARE(scope.cart()->count(), qint64(3));
    QCOMPARE(scope.favorites()->count(), 2);
}

} // namespace

class StateHandoverTest : public QObject {
    Q_OBJECT
private slots:
    void guestDataMovesIntoTheAccount()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        scriptSignedInShop(shop);
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        shopAsGuest(scope);

        // A guest's addresses and orders are empty without asking the shop.
        LoaderBase *addresses = scope.accountLoaders().addresses;
        LoaderBase *orders = scope.orderLoaders().orders;
        QCOMPARE(await(scope.accountLoaders().addresses->future()).size(), 0);
        QCOMPARE(await(scope.orderLoaders().orders->future()).size(), 0);
        QCOMPARE(shop.calls(), QByteArrayList{"GET /catalog/home"});
        QCOMPARE(await(fixture.store().readCart()).size(), 2);
        QCOMPARE(await(fixture.store().readFavorites()), (FavoriteIds{1, 2}));

        // Screens show the addresses, the orders and the home page; nothing
        // shows the recipients.
        QSignalSpy addressesReloaded(addresses, &LoaderBase::stateChanged);
        QSignalSpy ordersScreen(orders, &LoaderBase::stateChanged);
        QSignalSpy homeScreen(scope.catalogLoaders().home, &LoaderBase::stateChanged);
        await(scope.accountLoaders().recipients->future());
        await(scope.session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));
        QCOMPARE(scope.session()->phase(), SessionNotifier::Authenticated);

        // The orders reload once for the new session, after the merges: the
        // session is announced once the guest's data is in the account.
        QTRY_COMPARE(shop.count("GET /orders"), 1);
        QTest::qWait(100);
        QCOMPARE(shop.count("GET /orders"), 1);
        const QByteArrayList calls = shop.calls();
        QCOMPARE(shop.count("POST /cart/merge"), 1);
        QCOMPARE(shop.count("POST /favorites/merge"), 1);
        QVERIFY2(calls.indexOf("POST /cart/merge") < calls.indexOf("POST /favorites/merge"), calls.join(", "));
        QVERIFY2(calls.indexOf("POST /favorites/merge") < calls.lastIndexOf("GET /orders"), calls.join(", "));
        const RecordedRequest merge = shop.requestsFor("POST /cart/merge").first();
        QCOMPARE(merge.header("Authorization"), QByteArray("Bearer tok-handover"));
        QCOMPARE(test::jsonText(merge.body),
                 test::jsonText(R"({"items":[{"variant_id":101,"quantity":2},{"variant_id":102,"quantity":1}]})"));
        QCOMPARE(test::jsonText(shop.requestsFor("POST /favorites/merge").first().body),
                 test::jsonText(R"({"product_ids":[1,2]})"));

        // The account's cart and favourites replace the guest's, whose copies
        // on this machine are gone.
        QCOMPARE(scope.cart()->state().serverTotal, std::optional<double>(1210.0));
        QCOMPARE(scope.cart()->count(), qint64(3));
        QCOMPARE(scope.favorites()->state(), (FavoriteList{1, 2}));
        QVERIFY(await(fixture.store().readCart()).isEmpty());
        QVERIFY(await(fixture.store().readFavorites()).isEmpty());

        // The loaders that follow the session ask again, now for the account.
        QTRY_COMPARE(shop.count("GET /addresses"), 1);
        QTRY_COMPARE(shop.count("GET /catalog/home"), 2);
        QTRY_VERIFY(shop.count("GET /orders") >= 1);
        QTRY_VERIFY(addresses->hasValue() && !addresses->isLoading());
        QVERIFY(addressesReloaded.size() >= 2); // loading, then the account's list
        QCOMPARE(await(scope.accountLoaders().addresses->future()).size(), 1);
        QVERIFY(!orders->hasError());
        // What nobody watches waits for its next read.
        QCOMPARE(shop.count("GET /recipients"), 0);
        await(scope.accountLoaders().recipients->future());
        QCOMPARE(shop.count("GET /recipients"), 1);
    }

    void refusedMergeKeepsTheGuestData()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        scriptSignedInShop(shop);
        shop.on("POST", "/cart/merge", 503, R"({})");
        shop.on("POST", "/favorites/merge", 500, R"({"message":"Сломалось"})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        shopAsGuest(scope);
        const QList<CartLine> guestLines = scope.cart()->state().lines;

        await(scope.session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));
        QCOMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
        QCOMPARE(shop.count("POST /cart/merge"), 1);
        QCOMPARE(shop.count("POST /favorites/merge"), 1);

        QCOMPARE(scope.cart()->state().lines.size(), guestLines.size());
        QCOMPARE(scope.cart()->count(), qint64(3));
        QVERIFY(!scope.cart()->loading());
        QCOMPARE(scope.favorites()->state(), (FavoriteList{1, 2}));
        QCOMPARE(await(fixture.store().readCart()).size(), 2);
        QCOMPARE(await(fixture.store().readFavorites()), (FavoriteIds{1, 2}));
    }
};

QTEST_GUILESS_MAIN(StateHandoverTest)
#include "state_handover_test.moc"
