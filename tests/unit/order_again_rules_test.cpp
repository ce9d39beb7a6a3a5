// Ordering a past order again: which lines go into the cart and with how
// many units (still sold, capped at the stock, added to what the cart holds,
// one change per variant), which count as sold out, cut or unread; and the
// toast that tells what went in and what did not, with Russian plurals.
#include "providers/order_again_rules.h"

#include <QTest>

using namespace shop;
using namespace shop::again;

namespace {

using CartQuantities = QList<QPair<qint64, qint64>>;

// A refusal with exactly this message is counted with the sold-out lines in the toast; one with
// another message is reported as not added. The rows of toast_data give both kinds the same status
// code, so the text alone decides.
const QString kSoldOut = QStringLiteral("Этого товара сейчас нет в наличии.");

// "kettle:11:2" is 2 units of variant 11 of the product "kettle"; "-:11:1" a
// line without a page, "kettle:-:1" one without a variant.
QList<OrderItem> itemsOf(const QStringList &written)
{
    QList<OrderItem> out;
    for (const QString &entry : written) {
        // Three parts are indexed without a check, so an entry needs both colons even when a part
        // is "-".
        const QStringList p = entry.split(QLatin1Char(':'));
        // The order's price of 100 differs on purpose from the 250 that productsOf gives its
        // variants: a test that finds 250 on a cart line knows it came from the product, not from
        // the old order.
        Json json = {{"name", p[0].toStdString()}, {"quantity", p[2].toLongLong()}, {"price", 100}};
        // For "-" the key is left out rather than set to an empty text, so the reader meets an
        // order line that names no page.
        if (p[0] != QLatin1String("-"))
            json["slug"] = p[0].toStdString();
        if (p[1] != QLatin1String("-"))
            json["variant_id"] = p[1].toLongLong();
        out << OrderItem::fromJson(json);
    }
    return out;
}

// "kettle=11/5,12/0" is the product "kettle" with variant 11 (5 in stock) and
// 12 (sold out); "/m" marks a variant made to order; "kettle=gone" a product
// the shop no longer has.
ProductsRead productsOf(const QStringList &written)
{
    // The map tells three cases apart: a product that was read, a slug with nullopt for one the
    // shop no longer has, and a slug that is absent because its page could not be read. Plan
    // counts the second as sold out and the third as unread.
    ProductsRead out;
    for (const QString &entry : written) {
        const QString slug = entry.section(QLatin1Char('='), 0, 0);
        // Without an end index, section() returns all that follows the first "=", commas and
        // slashes included.
        const QString rest = entry.section(QLatin1Char('='), 1);
        if (rest == QLatin1String("gone")) {
            out.insert(slug, std::nullopt);
            continue;
        }
        Json variants = Json::array();
        for (const QString &v : rest.split(QLatin1Char(','))) {
            const QStringList p = v.split(QLatin1Char('/'));
            // A sold-out variant and one made to order both carry a stock of 0 here; only
            // "purchasable" separates them. "11/m" gives 0 and true, "11/0" gives 0 and false.
            const bool madeToOrder = p[1] == QLatin1String("m");
            const qint64 stock = madeToOrder ? 0 : p[1].toLongLong();
            variants.push_back({{"id", p[0].toLongLong()}, {"price", 250}, {"available", stock},
                                {"purchasable", madeToOrder || stock > 0}});
        }
        // Id and name are the same for each product built here, so the rules under test can only
        // find a product by its slug and a variant by its id.
        out.insert(slug, Product::fromJson({{"id", 1}, {"slug", slug.toStdString()}, {"name", "Товар"}, {"variants", variants}}));
    }
    return out;
}

CartState cartOf(const CartQuantities &lines)
{
    // Only the variant and the quantity are filled in; the other fields of a line keep their
    // defaults, as the plan is checked against what the cart holds per variant.
    CartState cart;
    for (const auto &[variant, quantity] : lines) {
        CartLine line;
        line.variantId = variant;
        line.quantity = quantity;
        cart.lines << line;
    }
    return cart;
}

// "11=3+1": variant 11 goes to 3 units, 1 of them new.
QStringList changesOf(const Plan &plan)
{
    // The order of plan.changes is kept, so comparing the lists also checks that changes come in
    // the order of the past order's lines.
    QStringList out;
    for (const CartChange &c : plan.changes)
        out << QStringLiteral("%1=%2+%3").arg(c.variantId).arg(c.quantity).arg(c.added);
    return out;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data". The tests follow
// the feature's own path: slugsToRead() picks the pages, plan() turns order lines, products and
// cart into changes and counts, outcome() joins the changes with the shop's answers, and
// toastText() words the result.
class OrderAgainRulesTest : public QObject {
    Q_OBJECT

private slots:
    void linesThatGoIntoTheCart_data()
    {
        // Values are streamed into a row in the order the columns are added, and with the same
        // types, so a new column needs a value in the same place of each row below.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<CartQuantities>("cart");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("soldOut");
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("unread");

        const CartQuantities empty;
        QTest::newRow("all still sold") << QStringList{"kettle:11:2", "cup:21:1"}
                                        << QStringList{"kettle=11/10", "cup=21/4"} << empty
                                        << QStringList{"11=2+2", "21=1+1"} << 0 << 0 << 0;
        QTest::newRow("a variant sold out") << QStringList{"kettle:11:2", "cup:21:1"}
                                            << QStringList{"kettle=11/10", "cup=21/0"} << empty
                                            << QStringList{"11=2+2"} << 1 << 0 << 0;
        // A product that is gone counts as sold out, not as unread: the shop did answer.
        QTest::newRow("a product gone") << QStringList{"kettle:11:2"} << QStringList{"kettle=gone"} << empty
                                        << QStringList{} << 1 << 0 << 0;
        // The product is there but variant 11 is not among its variants. No other variant is put
        // in its place.
        QTest::newRow("a variant no longer offered") << QStringList{"kettle:11:2"} << QStringList{"kettle=12/10"}
                                                     << empty << QStringList{} << 1 << 0 << 0;
        // Each of the two lines adds one to the sold-out count, even though variant 11 can be
        // bought: without both a page and a variant a line cannot be matched.
        QTest::newRow("lines that name no page or no variant") << QStringList{"-:11:1", "kettle:-:1"}
                                                               << QStringList{"kettle=11/10"} << empty
                                                               << QStringList{} << 2 << 0 << 0;
        // "kettle" is missing from the map altogether. Its line is counted as unread and the cup
        // still goes in, so one failed page does not hold up the rest.
        QTest::newRow("a product that could not be read") << QStringList{"kettle:11:2", "cup:21:1"}
                                                          << QStringList{"cup=21/4"} << empty << QStringList{"21=1+1"}
                                                          << 0 << 0 << 1;
        // Of 5 units ordered 3 are in stock: the change is for 3, and the line counts once as cut,
        // whatever the number of units missing.
        QTest::newRow("capped at the stock") << QStringList{"kettle:11:5"} << QStringList{"kettle=11/3"} << empty
                                             << QStringList{"11=3+3"} << 0 << 1 << 0;
        // A change carries the new total, not the difference: 2 held plus 2 ordered gives a
        // quantity of 4, of which 2 are added.
        QTest::newRow("added to what the cart holds") << QStringList{"kettle:11:2"} << QStringList{"kettle=11/10"}
                                                      << CartQuantities{{11, 2}} << QStringList{"11=4+2"}
                                                      << 0 << 0 << 0;
        // With 3 in stock and 3 held there is no room left. No change is made, and the line counts
        // as cut rather than sold out, since the variant is still on sale.
        QTest::newRow("the cart holds the whole stock already") << QStringList{"kettle:11:2"}
                                                                << QStringList{"kettle=11/3"}
                                                                << CartQuantities{{11, 3}} << QStringList{}
                                                                << 0 << 1 << 0;
        QTest::newRow("one variant on two lines: one change") << QStringList{"kettle:11:2", "kettle:11:1"}
                                                              << QStringList{"kettle=11/10"} << empty
                                                              << QStringList{"11=3+3"} << 0 << 0 << 0;
        // The cap applies to the sum of the lines: 2 + 2 = 4 against a stock of 3. The first line
        // fits whole and the second only by one unit, so cut is 1.
        QTest::newRow("one variant on two lines, past the stock") << QStringList{"kettle:11:2", "kettle:11:2"}
                                                                  << QStringList{"kettle=11/3"} << empty
                                                                  << QStringList{"11=3+3"} << 0 << 1 << 0;
        // The stock reads 0 here, yet all 4 units go in, because a purchasable variant without
        // stock is not capped.
        QTest::newRow("made to order: no stock count") << QStringList{"kettle:11:4"} << QStringList{"kettle=11/m"}
                                                       << empty << QStringList{"11=4+4"} << 0 << 0 << 0;
        // A quantity of 0 leaves no trace: no change, and none of the three counts goes up.
        QTest::newRow("a line of no units") << QStringList{"kettle:11:0"} << QStringList{"kettle=11/10"} << empty
                                            << QStringList{} << 0 << 0 << 0;
    }
    void linesThatGoIntoTheCart()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, products);
        QFETCH(CartQuantities, cart);
        QFETCH(QStringList, changes);
        const Plan made = plan(itemsOf(items), productsOf(products), cartOf(cart));
        QCOMPARE(changesOf(made), changes);
        // QTEST looks the column up by the type of its first argument, so the count is cast to the
        // int the column was declared with.
        QTEST(int(made.soldOut), "soldOut");
        QTEST(int(made.cut), "cut");
        QTEST(int(made.unread), "unread");
    }

    void eachProductIsReadOnce()
    {
        // "kettle" is on two lines but read once, and the slugs keep the order of first
        // appearance. The other lines need no page: one has no slug, "plate" names no variant, and
        // "bowl" asks for 0 units.
        QCOMPARE(slugsToRead(itemsOf({"kettle:11:1", "cup:21:1", "kettle:12:1", "-:5:1", "plate:-:1", "bowl:31:0"})),
                 (QStringList{"kettle", "cup"}));
    }

    void theLineShownUntilTheShopAnswersIsTheVariants()
    {
        // The product has two variants and the order names the second, so taking simply the first
        // one would show up in the id and in the stock of 4.
        const Plan made = plan(itemsOf({"kettle:12:1"}), productsOf({"kettle=11/10,12/4"}), {});
        QCOMPARE(made.changes.size(), 1);
        const CartLine &line = made.changes[0].line;
        QCOMPARE(line.variantId, 12);
        QCOMPARE(line.slug, QStringLiteral("kettle"));
        // The variant's current price, not the 100 paid in the past order.
        QCOMPARE(line.price, 250.0);
        QCOMPARE(line.maxQuantity, 4);
    }

    void toast_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("products");
        // Per change, in order: "" taken, or the refusal's message.
        QTest::addColumn<QStringList>("refusals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("added");

        // The toast counts units, not lines: 2 + 1 = 3.
        QTest::newRow("all went in") << QStringList{"kettle:11:2", "cup:21:1"} << QStringList{"kettle=11/10", "cup=21/4"}
                                     << QStringList{"", ""} << QStringLiteral("Добавлено в корзину: 3 товара") << 3LL;
        // 21 takes the singular form, as its last digit is 1 and it is not 11. The stock of 50
        // keeps the cap out of this row.
        QTest::newRow("twenty-one units") << QStringList{"kettle:11:21"} << QStringList{"kettle=11/50"} << QStringList{""}
                                          << QStringLiteral("Добавлено в корзину: 21 товар") << 21LL;
        // The first sentence counts units and the second lines. A variant at 0 and a product that
        // is gone share one count, and neither makes a change, so a single answer is listed.
        QTest::newRow("two sold out") << QStringList{"kettle:11:1", "cup:21:1", "plate:31:1"}
                                      << QStringList{"kettle=11/10", "cup=21/0", "plate=gone"} << QStringList{""}
                                      << QStringLiteral("Добавлено в корзину: 1 товар. 2 товара закончились") << 1LL;
        // The refused line held 2 units but is told as one product, and its units are left out of
        // the added sum.
        QTest::newRow("sold out meanwhile, as the cart says") << QStringList{"kettle:11:1", "cup:21:2"}
                                                              << QStringList{"kettle=11/10", "cup=21/4"}
                                                              << QStringList{"", kSoldOut}
                                                              << QStringLiteral("Добавлено в корзину: 1 товар. 1 товар закончился")
                                                              << 1LL;
        QTest::newRow("fewer in stock") << QStringList{"kettle:11:5"} << QStringList{"kettle=11/3"} << QStringList{""}
                                        << QStringLiteral("Добавлено в корзину: 3 товара. Для 1 товара в наличии меньше, чем в заказе")
                                        << 3LL;
        // No line makes a change, so there are no answers to list. Five takes the third plural
        // form, and the opening says that nothing was added.
        QTest::newRow("nothing went in") << QStringList{"kettle:11:1", "cup:21:1", "plate:31:1", "bowl:41:1", "pan:51:1"}
                                         << QStringList{"kettle=11/0", "cup=21/0", "plate=31/0", "bowl=41/0", "pan=gone"}
                                         << QStringList{} << QStringLiteral("Ничего не добавлено: 5 товаров закончились")
                                         << 0LL;
        QTest::newRow("the shop refused otherwise") << QStringList{"kettle:11:1"} << QStringList{"kettle=11/10"}
                                                    << QStringList{"Нет связи с магазином."}
                                                    << QStringLiteral("Ничего не добавлено: 1 товар не удалось добавить: Нет связи с магазином.")
                                                    << 0LL;
        // An unread page is worded like a refused change, but with no reason after it, as the shop
        // gave no message.
        QTest::newRow("a page that could not be read") << QStringList{"kettle:11:1", "cup:21:2"} << QStringList{"cup=21/4"}
                                                       << QStringList{""}
                                                       << QStringLiteral("Добавлено в корзину: 2 товара. 1 товар не удалось добавить")
                                                       << 2LL;
    }
    void toast()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, products);
        QFETCH(QStringList, refusals);
        const Plan made = plan(itemsOf(items), productsOf(products), {});
        // Answers are matched to changes by position. Checking the sizes first makes a row with a
        // wrong number of refusals fail here instead of pairing an answer with the wrong change.
        QCOMPARE(made.changes.size(), refusals.size());
        QList<std::optional<ApiException>> answers;
        for (const QString &refusal : refusals)
            answers << (refusal.isEmpty() ? std::nullopt : std::optional(ApiException(refusal, 422)));
        const Outcome told = outcome(made, answers);
        QTEST(toastText(told), "text");
        // Only accepted changes count: with 1 unit taken and 2 refused the sum is 1.
        QTEST(qint64(told.addedUnits), "added");
    }
};

// The rules need no window or fonts, so a core application is enough. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(OrderAgainRulesTest)
#include "order_again_rules_test.moc"
