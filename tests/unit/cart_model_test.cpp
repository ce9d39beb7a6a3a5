// Cart records: the stored line, the server's cart, lines made from cards,
// the cart state's counts and totals, and what a merge left out.
#include "models/cart.h"

#include <QTest>

using namespace shop;

namespace {
Json parsed(const QByteArray &text) { return Json::parse(text.toStdString()); }
// Comparing dumped text makes the tests strict about more than values: key order, explicit nulls
// and 0.0 against 0 all count.
QString dumped(const Json &json) { return QString::fromStdString(json.dump()); }

// Sets only what the counts and totals depend on; the other fields keep the defaults of CartLine.
CartLine line(std::int64_t variantId, double price, std::int64_t quantity)
{
    CartLine l;
    l.variantId = variantId;
    l.price = price;
    l.quantity = quantity;
    return l;
}

// The price is a fixed 100, as the merge tests that use these lines look at names and quantities.
CartLine named(std::int64_t variantId, const char *name, std::int64_t quantity)
{
    CartLine l = line(variantId, 100, quantity);
    l.name = QString::fromUtf8(name);
    return l;
}
} // namespace

// The _data slots fill tables and their namesakes run once per row. Most cases start from JSON
// text, so the lenient reading of fields is tested along with the rules built on it.
class CartModelTest : public QObject {
    Q_OBJECT

private slots:
    // A stored line, as it is written again.
    void storedLines_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("limit"); // what the line accepts: the stock it showed, within 99
        // With nothing but ids, quantity is 1 and the line is purchasable. Stock is written as 0,
        // yet the limit is 99: a stock of 0 means here that none was shown, not that the line
        // takes nothing.
        QTest::newRow("only ids")
            << QByteArray(R"({"variant_id":7,"product_id":3})")
            << R"({"variant_id":7,"product_id":3,"name":"","slug":"","emoji":null,"photo_url":null,"variant_label":null,)"
               R"("price":0.0,"quantity":1,"available":0,"purchasable":true})" << qint64(99);
        // The limit is 4, from the stock shown; the 5 in max_quantity is neither used nor written
        // back. The keys come out in a fixed order, whatever the order they were read in.
        QTest::newRow("full line")
            << QByteArray(R"({"purchasable":false,"variant_id":7,"product_id":3,"name":"Чай","slug":"tea","emoji":"🍵",)"
                          R"("photo_url":)" "\"https://shop.example/p.jpg\"" R"(,"variant_label":"50 г","price":150,"quantity":2,"available":4,"max_quantity":5})")
            << R"({"variant_id":7,"product_id":3,"name":"Чай","slug":"tea","emoji":"🍵","photo_url":)" "\"https://shop.example/p.jpg\"" R"(,"variant_label":"50 г",)"
               R"("price":150.0,"quantity":2,"available":4,"purchasable":false})" << qint64(4);
        // Text "7" and "99.9" are read as numbers, 3.9 is cut to 3, and 0 counts as false. A null
        // quantity falls back to 1 and a null name to an empty one.
        QTest::newRow("other types read leniently")
            << QByteArray(R"({"variant_id":"7","product_id":3.9,"name":null,"price":"99.9","quantity":null,"purchasable":0})")
            << R"({"variant_id":7,"product_id":3,"name":"","slug":"","emoji":null,"photo_url":null,"variant_label":null,)"
               R"("price":99.9,"quantity":1,"available":0,"purchasable":false})" << qint64(99);
        // The stock is stored as given, 500, while the limit stops at 99.
        QTest::newRow("more in stock than a line takes")
            << QByteArray(R"({"variant_id":7,"product_id":3,"available":500})")
            << R"({"variant_id":7,"product_id":3,"name":"","slug":"","emoji":null,"photo_url":null,"variant_label":null,)"
               R"("price":0.0,"quantity":1,"available":500,"purchasable":true})" << qint64(99);
    }
    void storedLines()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, stored);
        QFETCH(qint64, limit);
        const CartLine l = CartLine::fromJson(parsed(input));
        QCOMPARE(dumped(l.toJson()), stored);
        QCOMPARE(l.maxQuantity, limit);
        // Reading the stored form and writing it again must change nothing, or a cart would drift
        // a little with each save.
        QCOMPARE(dumped(CartLine::fromJson(l.toJson()).toJson()), stored);
    }

    void serverItems_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("purchasable");
        QTest::addColumn<qint64>("maxQuantity");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare") << QByteArray(R"({"id":1,"variant_id":7})") << true << qint64(99) << "";
        // The maximum arrives as text here and still has to become the number 5.
        QTest::newRow("limits given") << QByteArray(R"({"variant_id":7,"purchasable":false,"max_quantity":"5","name":"Чай"})")
                                      << false << qint64(5) << "Чай";
        // A null is treated like a missing key: the name is empty and the maximum falls back to
        // 99.
        QTest::newRow("null name") << QByteArray(R"({"variant_id":7,"name":null,"max_quantity":null})") << true << qint64(99) << "";
    }
    void serverItems()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, purchasable);
        QFETCH(qint64, maxQuantity);
        QFETCH(QString, name);
        // The item is read inside a whole cart, as the server sends it. Should the list come out
        // empty, value(0) gives a default item, so the comparisons fail in place of a crash.
        const CartItem item = ServerCart::fromJson(parsed("{\"items\":[" + input + "],\"count\":9}")).items.value(0);
        QCOMPARE(item.purchasable, purchasable);
        QCOMPARE(item.maxQuantity, maxQuantity);
        QCOMPARE(item.name, name);
        const CartLine l = CartLine::ofServer(item);
        QCOMPARE(l.variantId, item.variantId);
        QCOMPARE(l.purchasable, purchasable);
        QCOMPARE(l.maxQuantity, maxQuantity);
        // The stored form does not keep the maximum.
        QCOMPARE(CartLine::fromJson(l.toJson()).maxQuantity, 99);
        // A copy with another quantity keeps the server's maximum, 5 in the second row, unlike a
        // line that went through storage.
        QCOMPARE(l.copyWith(3).maxQuantity, maxQuantity);
        QCOMPARE(l.copyWith(3).quantity, 3);
    }

    void linesFromCards_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QByteArray>("variant"); // empty: none chosen
        QTest::addColumn<qint64>("variantId");
        QTest::addColumn<double>("price");
        QTest::addColumn<QVariant>("label");
        QTest::addColumn<bool>("purchasable");
        QTest::addColumn<qint64>("limit");
        const QByteArray card = R"({"id":4,"slug":"tea","name":"Чай","price":300,"variant_id":40,"available":2,"purchasable":true})";
        // The chosen variant beats the card on id, price and purchasability. The card's stock of 2
        // belongs to its own variant and is not borrowed: this variant shows none, so the limit is
        // 99.
        QTest::newRow("variant chosen") << card << QByteArray(R"({"id":41,"label":"50 г","price":150,"purchasable":false})")
                                        << qint64(41) << 150.0 << QVariant("50 г") << false << qint64(99);
        // Here the variant has a stock of its own, so the limit is its 6 and not the card's 2.
        QTest::newRow("variant with stock") << card << QByteArray(R"({"id":41,"label":"50 г","price":150,"available":6,"purchasable":true})")
                                            << qint64(41) << 150.0 << QVariant("50 г") << true << qint64(6);
        // "Осталось 2 штуки" on the card: a guest's line takes no more.
        QTest::newRow("card only") << card << QByteArray() << qint64(40) << 300.0 << QVariant() << true << qint64(2);
        // Without a variant the id is 0 and the line cannot be bought, even though the card says
        // nothing about being purchasable.
        QTest::newRow("no variant anywhere") << QByteArray(R"({"id":4,"price":10})") << QByteArray() << qint64(0) << 10.0
                                             << QVariant() << false << qint64(99);
    }
    void linesFromCards()
    {
        QFETCH(QByteArray, card);
        QFETCH(QByteArray, variant);
        QFETCH(qint64, variantId);
        QFETCH(double, price);
        QFETCH(QVariant, label);
        QFETCH(bool, purchasable);
        QFETCH(qint64, limit);
        const ProductCard c = ProductCard::fromJson(parsed(card));
        const std::optional<Variant> v = variant.isEmpty() ? std::nullopt : std::optional(Variant::fromJson(parsed(variant)));
        const CartLine l = CartLine::ofCard(c, v);
        QCOMPARE(l.variantId, variantId);
        QCOMPARE(l.productId, 4);
        QCOMPARE(l.name, c.name);
        QCOMPARE(l.price, price);
        // A line without a variant must have no label at all, which is not the same as an empty
        // one; the next comparison alone would accept either.
        QCOMPARE(l.variantLabel.has_value(), label.isValid());
        QCOMPARE(l.variantLabel.value_or(QString()), label.toString());
        QCOMPARE(l.purchasable, purchasable);
        QCOMPARE(l.quantity, 1);
        QCOMPARE(l.maxQuantity, limit);
    }

    void stateTotals_data()
    {
        QTest::addColumn<QList<CartLine>>("lines");
        QTest::addColumn<QVariant>("serverTotal");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("total");
        QTest::newRow("no lines") << QList<CartLine>{} << QVariant() << qint64(0) << 0.0;
        // 2 × 100 + 1 × 49.5 = 249.5, and the count is 2 + 1 = 3.
        QTest::newRow("summed") << QList<CartLine>{line(1, 100, 2), line(2, 49.5, 1)} << QVariant() << qint64(3) << 249.5;
        // The server's 230 replaces the sum of 249.5, but the count still comes from the lines.
        QTest::newRow("server total wins") << QList<CartLine>{line(1, 100, 2), line(2, 49.5, 1)} << QVariant(230.0)
                                           << qint64(3) << 230.0;
        // The count adds up quantities, 2 + 3 = 5, where counting lines would give 2.
        QTest::newRow("quantities 2 and 3") << QList<CartLine>{line(1, 1, 2), line(2, 1, 3)} << QVariant() << qint64(5) << 5.0;
    }
    void stateTotals()
    {
        QFETCH(QList<CartLine>, lines);
        QFETCH(QVariant, serverTotal);
        QFETCH(qint64, count);
        QFETCH(double, total);
        CartState s = CartState::empty().copyWith({.lines = lines});
        // An invalid QVariant stands for no total from the server, which a plain double could not
        // tell from a total of 0.
        if (serverTotal.isValid())
            s.serverTotal = serverTotal.toDouble();
        QCOMPARE(s.count(), count);
        QCOMPARE(s.total(), total);
        QCOMPARE(s.isEmpty(), lines.isEmpty());
    }

    void stateChanges()
    {
        QVERIFY(CartState::initial().loading);
        QVERIFY(!CartState::empty().loading);
        // The lines sum to 2 × 10 + 5 = 25, set apart from the server's 18 so that the checks
        // below show which of the two total() used.
        CartState s = CartState::empty().copyWith({.lines = QList<CartLine>{line(7, 10, 2), line(9, 5, 1)}});
        s.serverTotal = 18.0;
        QCOMPARE(s.quantityOf(7), 2);
        // A variant that is not in the cart has quantity 0.
        QCOMPARE(s.quantityOf(8), 0);

        // Dropping the server's total needs a flag of its own, because a copy that does not
        // mention the total keeps it. The lines stay, so the total falls back to 25.
        const CartState cleared = s.copyWith({.clearTotal = true});
        QCOMPARE(cleared.lines.size(), 2);
        QVERIFY(!cleared.serverTotal);
        QCOMPARE(cleared.total(), 25.0);

        const CartState loaded = s.copyWith({.loading = true});
        QCOMPARE(loaded.serverTotal, std::optional<double>(18.0));
        QVERIFY(loaded.loading);
    }

    // What a merge into the account left out, and what the shopper is told.
    // The account's cart may already hold the same goods: only a line that
    // ends below the guest's own quantity was cut by the shop's stock.
    void mergeShortfalls_data()
    {
        QTest::addColumn<QByteArray>("merged"); // the shop's cart after the merge
        QTest::addColumn<QString>("notice");
        QTest::newRow("all taken") << QByteArray(R"({"items":[{"variant_id":7,"quantity":7},{"variant_id":9,"quantity":1}]})")
                                   << QString();
        // 9 and 3 are above the guest's 7 and 1, since the account's own goods were added, so
        // nothing is reported.
        QTest::newRow("added to the account's own") << QByteArray(R"({"items":[{"variant_id":7,"quantity":9},{"variant_id":9,"quantity":3}]})")
                                                    << QString();
        // Variant 7 ends at 6, below the guest's 7, and the notice names the quantity that was
        // left.
        QTest::newRow("cut to the stock") << QByteArray(R"({"items":[{"variant_id":7,"quantity":6},{"variant_id":9,"quantity":1}]})")
                                          << QStringLiteral("«Куртка»: в наличии только 6 шт. — столько и перенесли в корзину");
        // Variant 9 is missing from the merged cart, which is told as sold out and not as a
        // quantity of 0.
        QTest::newRow("sold out") << QByteArray(R"({"items":[{"variant_id":7,"quantity":7}]})")
                                  << QStringLiteral("«Шарф» закончился — в корзину не перенесли");
        // 7 was cut from 7 to 2 and 9 is gone. With two shortfalls the notice gives their number
        // and no names, whichever kind they are.
        QTest::newRow("both") << QByteArray(R"({"items":[{"variant_id":7,"quantity":2}]})")
                              << QStringLiteral("Столько нет в наличии: в корзине меньше, чем было, у 2 товаров");
    }
    void mergeShortfalls()
    {
        QFETCH(QByteArray, merged);
        QFETCH(QString, notice);
        // Every row is judged against this same guest cart: seven of variant 7 and one of variant
        // 9.
        const QList<CartLine> guest{named(7, "Куртка", 7), named(9, "Шарф", 1)};
        // The shop:: prefix is needed: inside the class the plain name finds this test slot, which
        // hides the function being tested.
        QCOMPARE(mergeShortfallNotice(shop::mergeShortfalls(guest, ServerCart::fromJson(parsed(merged)))), notice);
    }
};

QTEST_GUILESS_MAIN(CartModelTest)
#include "cart_model_test.moc"
