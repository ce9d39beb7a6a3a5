// The cart holder: a signed-in change the shop refuses brings back the exact
// state from before it, server total included; a signed-in change shows the
// clamped quantity at once and then the shop's cart; a guest's cart lives in
// the local store and survives a corrupt one.
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::CannedResponse;
using shop::test::RecordedRequest;
using shop::test::ScriptedShop;

namespace {

// Two lines whose prices add up to 249.5; the shop's total (a discount) is 230.
const QByteArray accountCart = R"({"data":{"items":[
    {"variant_id":11,"product_id":1,"quantity":2,"price":100,"name":"Кружка","max_quantity":10},
    {"variant_id":12,"product_id":2,"quantity":1,"price":49.5,"name":"Ложка"}],"total":230}})";

// The part of a cart line these tests compare: names, prices and maximums are left out, so a
// difference there doesn't fail a comparison.
struct LineView {
    std::int64_t variantId;
    std::int64_t quantity;
    friend bool operator==(const LineView &, const LineView &) = default;
};

// Keeps the cart's own line order, and list equality goes by position, so a rollback that restored
// the right lines in another order would fail too.
QList<LineView> linesOf(const CartState &state)
{
    QList<LineView> out;
    for (const CartLine &line : state.lines)
        out.append({line.variantId, line.quantity});
    return out;
}

// Variant 13 is in neither line of the account cart, so adding this card there makes a third line
// instead of raising a quantity.
ProductCard newCard()
{
    ProductCard card;
    card.id = 3;
    card.name = QStringLiteral("Чайник");
    card.price = 1990;
    card.variantId = 13;
    card.purchasable = true;
    return card;
}

} // namespace

// The class has no fields: each test builds its own shop, fixture and scope. A slot ending in
// _data supplies the rows its namesake reads with QFETCH.
class StateCartTest : public QObject {
    Q_OBJECT

    // A signed-in scope whose cart holds the account cart above.
    std::unique_ptr<AppScope> signedIn(ScriptedShop &shop, test::StateFixture &fixture)
    {
        // The answers and the token must be in place before the scope is built, because the scope
        // starts loading the account with them.
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("GET", "/cart", 200, accountCart);
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        await(fixture.tokens().write(QStringLiteral("tok-cart")));
        auto scope = std::make_unique<AppScope>(fixture.config(shop.apiUrl()));
        // A server total appears only once the shop's cart has arrived, so this waits for the
        // load. The lambda is needed because QTRY_VERIFY returns without a value on failure, which
        // a function returning a pointer can't do; after a failure the caller still gets the
        // scope.
        [&] { QTRY_VERIFY(scope->cart()->state().serverTotal.has_value()); }();
        return scope;
    }

private slots:
    void refusedChangeRollsBackExactly_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        QTest::newRow("more units") << QByteArray("PUT /cart/items/11") << 422
                                    << QByteArray(R"({"message":"Столько нет на складе"})")
                                    << QStringLiteral("Столько нет на складе");
        // A body that isn't JSON and, in the last row, JSON without a message both end in the same
        // general text; the other two rows expect the shop's own words.
        QTest::newRow("remove a line") << QByteArray("DELETE /cart/items/12") << 500 << QByteArray("oops")
                                       << QStringLiteral("Ошибка на сервере. Попробуйте позже.");
        QTest::newRow("add a product") << QByteArray("PUT /cart/items/13") << 409
                                       << QByteArray(R"({"message":"Товар закончился"})")
                                       << QStringLiteral("Товар закончился");
        QTest::newRow("empty the cart") << QByteArray("DELETE /cart") << 503 << QByteArray("{}")
                                        << QStringLiteral("Ошибка на сервере. Попробуйте позже.");
    }

    void refusedChangeRollsBackExactly()
    {
        QFETCH(QByteArray, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);

        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        auto scope = signedIn(shop, fixture);
        CartNotifier *cart = scope->cart();
        const CartState before = cart->state();
        QCOMPARE(before.total(), 230.0);
        // "PUT /cart/items/11" gives "PUT" and "/cart/items/11". The pair holds copies, so they
        // outlive the temporary lists they were split from.
        const auto [method, path] = std::pair(call.split(' ').at(0), call.split(' ').at(1));
        shop.on(method, path, status, body);

        // Connected after the first load, so the list holds only the states this one change
        // causes.
        QList<CartState> published;
        connect(cart, &CartNotifier::stateChanged, this, [&] { published.append(cart->state()); });
        QString caught;
        try {
            if (call == "PUT /cart/items/11")
                await(cart->setQuantity(11, 3));
            else if (call == "DELETE /cart/items/12")
                await(cart->setQuantity(12, 0));
            else if (call == "PUT /cart/items/13")
                await(cart->add(newCard()));
            else
                await(cart->clear());
        } catch (const ApiException &e) {
            caught = e.message();
        }
        QCOMPARE(caught, message);
        // A refused change is sent once and not repeated, even after a 500 or 503.
        QCOMPARE(shop.count(call), 1);

        // First the change itself, without a server total; then the old cart.
        QCOMPARE(published.size(), 2);
        QVERIFY(published.first().serverTotal == std::nullopt);
        QVERIFY(linesOf(published.first()) != linesOf(before));
        QCOMPARE(linesOf(cart->state()), linesOf(before));
        // The prices alone would give 2 × 100 + 49.5 = 249.5, so 230 proves the shop's total came
        // back and was not worked out again from the lines.
        QCOMPARE(cart->state().serverTotal, std::optional<double>(230.0));
        QCOMPARE(cart->total(), 230.0);
        // Counts units, not lines: 2 + 1 = 3.
        QCOMPARE(cart->count(), qint64(3));
    }

    void signedInChangeShowsClampedThenTheShopsCart()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        auto scope = signedIn(shop, fixture);
        CartNotifier *cart = scope->cart();
        shop.on("PUT", "/cart/items/11", 200,
                R"({"data":{"items":[{"variant_id":11,"product_id":1,"quantity":7,"price":100,"max_quantity":7},
                                     {"variant_id":12,"product_id":2,"quantity":1,"price":49.5}],"total":749.5}})");

        QList<CartState> published;
        connect(cart, &CartNotifier::stateChanged, this, [&] { published.append(cart->state()); });
        await(cart->setQuantity(11, 150));

        // The limit applies to the screen only: the shop is sent the 150 that was asked for and
        // decides for itself.
        QCOMPARE(test::jsonText(shop.requestsFor("PUT /cart/items/11").first().body), test::jsonText(R"({"quantity":150})"));
        QCOMPARE(published.size(), 2);
        QCOMPARE(published.first().quantityOf(11), qint64(10)); // the line's own maximum, at once
        // Without a server total the sum comes from the lines: 10 × 100 + 49.5 = 1049.5.
        QCOMPARE(published.first().total(), 1049.5);
        QCOMPARE(cart->quantityOf(11), qint64(7)); // then whatever the shop says
        QCOMPARE(cart->total(), 749.5);
    }

    void guestCartLivesInTheLocalStore()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_VERIFY(!scope.cart()->loading());
        CartNotifier *cart = scope.cart();

        // Adding the same variant twice raises one line to 2 instead of making a second line.
        await(cart->add(newCard()));
        await(cart->add(newCard()));
        QCOMPARE(linesOf(cart->state()), (QList<LineView>{{13, 2}}));
        QList<Json> stored = await(fixture.store().readCart());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(_int(field(stored.first(), "quantity")), std::int64_t(2));

        await(cart->setQuantity(13, 150));
        // With no maximum set on the card, 150 comes down to 99.
        QCOMPARE(cart->quantityOf(13), qint64(99));
        // Zero removes the line, and the store must be emptied as well, or the line would return
        // at the next start.
        await(cart->setQuantity(13, 0));
        QVERIFY(cart->isEmpty());
        QVERIFY(await(fixture.store().readCart()).isEmpty());

        ProductCard noVariant = newCard();
        // A card with no variant chosen can't become a line: add leaves the cart empty and throws
        // nothing.
        noVariant.variantId.reset();
        noVariant.variantsCount = 3;
        await(cart->add(noVariant));
        QVERIFY(cart->isEmpty());
        // Nothing a guest did above, starting up included, sent a request to the shop.
        QCOMPARE(shop.server.requests().size(), 0);
    }

    void corruptStoredCartReadsAsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        // Three ways to be unusable: text cut off midway, valid JSON that isn't a list, and a list
        // with no object in it.
        QTest::newRow("not JSON") << QStringLiteral("[{\"variant_id\": 5,");
        QTest::newRow("an object") << QStringLiteral("{\"variant_id\": 5}");
        QTest::newRow("no objects") << QStringLiteral("[1, null, \"x\"]");
    }

    void corruptStoredCartReadsAsEmpty()
    {
        QFETCH(QString, stored);
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        {
            // The inner block destroys the settings object, which writes the value out before the
            // scope below reads the store.
            QSettings settings(fixture.settingsFile(), QSettings::NativeFormat);
            settings.setValue(QStringLiteral("shop_cart"), stored);
        }
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_VERIFY(!scope.cart()->loading());
        QVERIFY(scope.cart()->isEmpty());
        // The cart works on from there.
        await(scope.cart()->add(newCard()));
        // One unit means the bad stored value neither blocks a later add nor leaves anything
        // behind in the count.
        QCOMPARE(scope.cart()->count(), qint64(1));
    }
};

// Runs without a GUI but still with an event loop, which the awaited calls and the QTRY checks
// need.
QTEST_GUILESS_MAIN(StateCartTest)
#include "state_cart_test.moc"
