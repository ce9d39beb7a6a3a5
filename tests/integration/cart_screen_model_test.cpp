// The cart screen's view-model on a real application scope: the title and
// the summary's count, the sums of the rows, the checkout button's state,
// label and destination for a guest and for a signed-in shopper, the guest's
// note, the forms from loading to empty to lines, and a line list that
// changes one row for one changed line.
#include "features/cart/cart_model.h"
#include "features/cart/cart_rules.h"
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::ScriptedShop;

namespace {

// A line of variant `id` for the guest's cart.
CartLine line(std::int64_t id, double price, bool purchasable = true)
{
    CartLine l;
    l.variantId = id;
    l.productId = id * 10;
    l.name = QStringLiteral("Товар %1").arg(id);
    l.slug = QStringLiteral("tovar-%1").arg(id);
    l.price = price;
    l.purchasable = purchasable;
    return l;
}

const QString nbsp = QString(QChar(0x00A0));

} // namespace

class CartScreenModelTest : public QObject {
    Q_OBJECT

    // A guest's scope whose stored cart has been read (empty).
    std::unique_ptr<AppScope> guest(ScriptedShop &shop, test::StateFixture &fixture)
    {
        auto scope = std::make_unique<AppScope>(fixture.config(shop.apiUrl()));
        [&] { QTRY_VERIFY(!scope->cart()->loading()); }();
        return scope;
    }

private slots:
    void init() { TokenStorage::forgetKnown(); }

    void titleAndSummaryCountUnits_data()
    {
        QTest::addColumn<QList<qint64>>("quantities");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("units");

        QTest::newRow("no lines") << QList<qint64>{} << "Корзина" << "0 товаров";
        QTest::newRow("2 + 1") << QList<qint64>{2, 1} << "Корзина · 3" << "3 товара";
        QTest::newRow("one line of 21") << QList<qint64>{21} << "Корзина · 21" << "21 товар";
        QTest::newRow("one line of 5") << QList<qint64>{5} << "Корзина · 5" << "5 товаров";
        QTest::newRow("11 is many") << QList<qint64>{11} << "Корзина · 11" << "11 товаров";
    }
    void titleAndSummaryCountUnits()
    {
        QFETCH(QList<qint64>, quantities);
        QFETCH(QString, title);
        QFETCH(QString, units);

        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        auto scope = guest(shop, fixture);
        CartModel model(scope.get());
        for (int i = 0; i < quantities.size(); ++i)
            await(scope->cart()->setQuantity(i + 1, quantities[i], line(i + 1, 100)));

        QCOMPARE(model.title(), title);
        QCOMPARE(model.unitsText(), units);
        QCOMPARE(model.hasLines(), !quantities.isEmpty());
        QCOMPARE(model.showsEmpty(), quantities.isEmpty());
        QCOMPARE(model.lines()->count(), int(quantities.size()));
        QCOMPARE(shop.server.requests().size(), 0); // a guest's cart stays on this machine
    }

    // The row's sum is price × quantity; the unit line shows only above one unit.
    void rowSumsAndUnitPriceLine_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("unitLine");

        QTest::newRow("3 × 1500") << 1500.0 << qint64(3) << "4" + nbsp + "500" + nbsp + "₽"
                                  << "1" + nbsp + "500" + nbsp + "₽ × 3";
        QTest::newRow("one unit: the sum alone") << 1500.0 << qint64(1) << "1" + nbsp + "500" + nbsp + "₽" << "";
        QTest::newRow("kopecks") << 49.5 << qint64(2) << "99" + nbsp + "₽" << "49,50" + nbsp + "₽ × 2";
    }
    void rowSumsAndUnitPriceLine()
    {
        QFETCH(double, price);
        QFETCH(qint64, quantity);
        QFETCH(QString, sum);
        QFETCH(QString, unitLine);

        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        auto scope = guest(shop, fixture);
        CartModel model(scope.get());
        await(scope->cart()->setQuantity(7, quantity, line(7, price)));

        CartLineList *rows = model.lines();
        QCOMPARE(rows->count(), 1);
        const QModelIndex row = rows->index(0);
        QCOMPARE(rows->data(row, CartLineList::SumRole).toString(), sum);
        QCOMPARE(rows->data(row, CartLineList::UnitPriceRole).toString(), unitLine);
        QCOMPARE(rows->data(row, CartLineList::VariantIdRole).toLongLong(), qint64(7));
        QCOMPARE(rows->data(row, CartLineList::LineRole).value<CartLine>().quantity, quantity);
    }

    // A guest: the note under the rows, "Войти и оформить" leading to the
    // sign-in page that goes on to the checkout; a line that cannot be
    // ordered disables the button for the whole cart.
    void guestCheckoutGoesThroughSignIn()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        auto scope = guest(shop, fixture);
        CartModel model(scope.get());
        QVERIFY(!model.showsGuestNote()); // nothing to note without lines

        await(scope->cart()->setQuantity(1, 2, line(1, 100)));
        QVERIFY(model.showsGuestNote());
        QVERIFY(model.canCheckout());
        QCOMPARE(model.checkoutLabel(), QStringLiteral("Войти и оформить"));
        QCOMPARE(model.checkoutRoute(), QStringLiteral("/login?next=%2Fcheckout"));

        QSignalSpy changed(&model, &CartModel::cartChanged);
        await(scope->cart()->setQuantity(2, 1, line(2, 300, /*purchasable=*/false)));
        QVERIFY(!changed.isEmpty());
        QVERIFY(!model.canCheckout());
        QCOMPARE(model.totalText(), "500" + nbsp + "₽");

        await(scope->cart()->setQuantity(2, 0));
        QVERIFY(model.canCheckout());
    }

    // A signed-in shopper: the server's cart and total, no note, and the
    // button goes straight to the checkout.
    void signedInCheckoutGoesStraightOn()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("GET", "/cart", 200, R"({"data":{"items":[
            {"variant_id":11,"product_id":1,"quantity":2,"price":100,"name":"Кружка"},
            {"variant_id":12,"product_id":2,"quantity":1,"price":49.5,"name":"Ложка","purchasable":false}],"total":230}})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        test::StateFixture fixture;
        await(fixture.tokens().write(QStringLiteral("tok-cart-screen")));
        AppScope scope(fixture.config(shop.apiUrl()));
        CartModel model(&scope);
        QTRY_VERIFY(model.hasLines());

        QVERIFY(model.signedIn());
        QVERIFY(!model.showsGuestNote());
        QCOMPARE(model.title(), QStringLiteral("Корзина · 3"));
        QCOMPARE(model.totalText(), "230" + nbsp + "₽"); // the shop's total, not the lines' 249,5
        QCOMPARE(model.checkoutLabel(), QStringLiteral("Оформить заказ"));
        QCOMPARE(model.checkoutRoute(), QStringLiteral("/checkout"));
        QVERIFY(!model.canCheckout()); // the spoon cannot be ordered
    }

    // Loading until the stored cart is read (no list, no summary), then the
    // empty form with the recently viewed products.
    void loadingThenEmptyWithRecentlyViewed()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        CartModel model(&scope);
        QVERIFY(model.showsLoading());
        QVERIFY(!model.showsEmpty());
        QVERIFY(!model.hasLines());
        QTRY_VERIFY(model.showsEmpty());
        QVERIFY(!model.showsLoading());
        QVERIFY(model.recent().isEmpty());

        QSignalSpy recent(&model, &CartModel::recentChanged);
        ProductCard card;
        card.id = 5;
        card.name = QStringLiteral("Чайник");
        QTRY_VERIFY(scope.recent()->settled());
        scope.recent()->remember(card);
        QVERIFY(!recent.isEmpty());
        QCOMPARE(model.recent().size(), 1);
        QCOMPARE(model.recent().first().value<ProductCard>().id, qint64(5));
    }

    // One changed line changes its row only; a removed line removes one row;
    // an added line inserts one. The rows shown are never rebuilt for that.
    void oneChangedLineChangesOneRow()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        auto scope = guest(shop, fixture);
        CartModel model(scope.get());
        CartNotifier *cart = scope->cart();
        for (int id : {1, 2, 3})
            await(cart->setQuantity(id, 1, line(id, 100)));
        CartLineList *rows = model.lines();

        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);

        await(cart->setQuantity(2, 4));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(rows->data(rows->index(1), CartLineList::LineRole).value<CartLine>().quantity, std::int64_t(4));

        await(cart->setQuantity(1, 0));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 0);

        await(cart->setQuantity(9, 1, line(9, 10)));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(reset.size(), 0);

        QList<qint64> shown;
        for (int r = 0; r < rows->count(); ++r)
            shown << rows->data(rows->index(r), CartLineList::VariantIdRole).toLongLong();
        QCOMPARE(shown, (QList<qint64>{2, 3, 9}));

        await(cart->clear());
        QCOMPARE(rows->count(), 0);
        QVERIFY(model.showsEmpty());
    }

    void swipeRemovesPastFortyPercent_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("removes");
        QTest::newRow("untouched") << 0.0 << 600.0 << false;
        QTest::newRow("short of the threshold") << -239.0 << 600.0 << false;
        QTest::newRow("at the threshold") << -240.0 << 600.0 << true;
        QTest::newRow("all the way") << -600.0 << 600.0 << true;
        QTest::newRow("no width yet") << -10.0 << 0.0 << false;
    }
    void swipeRemovesPastFortyPercent()
    {
        QFETCH(double, offset);
        QFETCH(double, width);
        QFETCH(bool, removes);
        QCOMPARE(cart::swipeRemoves(offset, width), removes);
    }
};

QTEST_GUILESS_MAIN(CartScreenModelTest)
#include "cart_screen_model_test.moc"
