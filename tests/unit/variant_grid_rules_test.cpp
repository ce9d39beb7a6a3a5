// The size-and-colour grid's rules: which products get it, the cells (closed
// where no variant has the combination or nothing can be added, limits less
// what the cart holds), typed quantities, arrow keys skipping closed cells,
// what "В корзину" sends and how its outcome reads. Products are read from
// JSON as the shop sends them.
#include "features/product/variant_grid_rules.h"

#include <QTest>

using namespace shop;
using namespace shop::grid;

namespace {

// Sizes S, M × colours red, blue, green; variants:
//   11 S red  (stock 5)        12 S blue (sold out)
//   13 M blue (made to order)  14 M green (stock 120, over the line limit)
// S green and M red have no variant.
const char *twoAxes = R"({
  "id": 1, "slug": "futbolka", "name": "Футболка", "price": 900,
  "variants": [
    {"id": 11, "label": "S, red", "price": 900, "available": 5, "purchasable": true, "values": [
      {"attribute_id": 1, "attribute": "Размер", "value_id": 10, "value": "S"},
      {"attribute_id": 2, "attribute": "Цвет", "value_id": 20, "value": "red"}]},
    {"id": 12, "label": "S, blue", "price": 900, "available": 0, "purchasable": false, "values": [
      {"attribute_id": 1, "attribute": "Размер", "value_id": 10, "value": "S"},
      {"attribute_id": 2, "attribute": "Цвет", "value_id": 21, "value": "blue"}]},
    {"id": 13, "price": 950, "available": 0, "purchasable": true, "values": [
      {"attribute_id": 1, "attribute": "Размер", "value_id": 11, "value": "M"},
      {"attribute_id": 2, "attribute": "Цвет", "value_id": 21, "value": "blue"}]},
    {"id": 14, "label": "M, green", "price": 990, "available": 120, "purchasable": true, "values": [
      {"attribute_id": 1, "attribute": "Размер", "value_id": 11, "value": "M"},
      {"attribute_id": 2, "attribute": "Цвет", "value_id": 22, "value": "green"}]}
  ]})";

Product productOf(const char *text) { return Product::fromJson(Json::parse(text)); }

using Counts = QHash<std::int64_t, std::int64_t>;

} // namespace

class VariantGridRulesTest : public QObject {
    Q_OBJECT

private slots:
    void offeredOnlyWithTwoGroups_data()
    {
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<bool>("offered");
        QTest::newRow("size and colour") << QByteArray(twoAxes) << true;
        QTest::newRow("one group") << QByteArray(R"({"variants": [
            {"id": 1, "values": [{"attribute_id": 1, "value_id": 1, "value": "S"}]},
            {"id": 2, "values": [{"attribute_id": 1, "value_id": 2, "value": "M"}]}]})") << false;
        QTest::newRow("three groups") << QByteArray(R"({"variants": [
            {"id": 1, "values": [{"attribute_id": 1, "value_id": 1}, {"attribute_id": 2, "value_id": 3},
                                 {"attribute_id": 3, "value_id": 5}]},
            {"id": 2, "values": [{"attribute_id": 1, "value_id": 2}, {"attribute_id": 2, "value_id": 4},
                                 {"attribute_id": 3, "value_id": 6}]}]})") << false;
        QTest::newRow("one variant of two groups") << QByteArray(R"({"variants": [
            {"id": 1, "values": [{"attribute_id": 1, "value_id": 1}, {"attribute_id": 2, "value_id": 3}]}]})") << false;
        QTest::newRow("no variants") << QByteArray(R"({"id": 5})") << false;
    }
    void offeredOnlyWithTwoGroups()
    {
        QFETCH(QByteArray, product);
        QFETCH(bool, offered);
        const Product p = productOf(product.constData());
        QCOMPARE(offersGrid(p), offered);
        QCOMPARE(build(p, {}).cells.isEmpty(), !offered);
    }

    // Rows are the first group, columns the second, in the order the
    // variants name them; each cell knows its variant, limit and stock line.
    void cellsOfTheGrid_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<qint64>("variantId"); // 0: no variant
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("stock");
        QTest::newRow("in stock: the stock is the limit") << 0 << 0 << qint64(11) << qint64(5) << true << "5 шт.";
        QTest::newRow("sold out: closed") << 0 << 1 << qint64(12) << qint64(0) << false << "Нет в наличии";
        QTest::newRow("no such combination: closed") << 0 << 2 << qint64(0) << qint64(0) << false << "—";
        QTest::newRow("no such combination in the second row") << 1 << 0 << qint64(0) << qint64(0) << false << "—";
        QTest::newRow("made to order: the line limit") << 1 << 1 << qint64(13) << qint64(99) << true << "Под заказ";
        QTest::newRow("a large stock: the line limit") << 1 << 2 << qint64(14) << qint64(99) << true << "120 шт.";
    }
    void cellsOfTheGrid()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(qint64, variantId);
        QFETCH(qint64, limit);
        QFETCH(bool, enabled);
        QFETCH(QString, stock);
        const Grid grid = build(productOf(twoAxes), {});
        QCOMPARE(grid.rowAxis, QStringLiteral("Размер"));
        QCOMPARE(grid.columnAxis, QStringLiteral("Цвет"));
        QCOMPARE(grid.rows, (QStringList{"S", "M"}));
        QCOMPARE(grid.columns, (QStringList{"red", "blue", "green"}));
        QCOMPARE(grid.cells.size(), 6);
        const Cell &cell = grid.cells.at(grid.index(row, column));
        QCOMPARE(cell.variant ? cell.variant->id : 0, variantId);
        QCOMPARE(cell.limit, limit);
        QCOMPARE(cell.enabled(), enabled);
        QCOMPARE(stockText(cell), stock);
    }

    // What the cart holds is taken off the limit; a cell whose stock is all
    // in the cart closes.
    void cartTakesOffTheLimit_data()
    {
        QTest::addColumn<qint64>("inCart");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("stock");
        QTest::newRow("none") << qint64(0) << qint64(5) << "5 шт.";
        QTest::newRow("some") << qint64(3) << qint64(2) << "5 шт., в корзине 3";
        QTest::newRow("all of it") << qint64(5) << qint64(0) << "5 шт., в корзине 5";
        QTest::newRow("more than the stock (an old line)") << qint64(7) << qint64(0) << "5 шт., в корзине 7";
    }
    void cartTakesOffTheLimit()
    {
        QFETCH(qint64, inCart);
        QFETCH(qint64, limit);
        QFETCH(QString, stock);
        const Grid grid = build(productOf(twoAxes), Counts{{11, inCart}});
        const Cell &cell = grid.cells.at(0);
        QCOMPARE(cell.limit, limit);
        QCOMPARE(cell.enabled(), limit > 0);
        QCOMPARE(stockText(cell), stock);
    }

    void typingDigits_data()
    {
        QTest::addColumn<qint64>("current");
        QTest::addColumn<int>("digit");
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("result");
        QTest::newRow("a fresh cell starts a number") << qint64(4) << 2 << true << qint64(99) << qint64(2);
        QTest::newRow("the next digit is appended") << qint64(1) << 2 << false << qint64(99) << qint64(12);
        QTest::newRow("over the limit starts again") << qint64(1) << 7 << false << qint64(15) << qint64(7);
        QTest::newRow("a digit over the limit gives the limit") << qint64(0) << 8 << true << qint64(5) << qint64(5);
        QTest::newRow("zero clears a fresh cell") << qint64(3) << 0 << true << qint64(5) << qint64(0);
        QTest::newRow("a closed cell stays empty") << qint64(0) << 3 << true << qint64(0) << qint64(0);
        QTest::newRow("not a digit changes nothing") << qint64(3) << 12 << false << qint64(5) << qint64(3);
        QTest::newRow("the limit itself is taken") << qint64(9) << 9 << false << qint64(99) << qint64(99);
    }
    void typingDigits()
    {
        QFETCH(qint64, current);
        QFETCH(int, digit);
        QFETCH(bool, fresh);
        QFETCH(qint64, limit);
        QFETCH(qint64, result);
        QCOMPARE(typed(current, digit, fresh, limit), result);
    }

    // Cells: 0 S red (open), 1 S blue (sold out), 2 S green and 3 M red (no
    // variant), 4 M blue and 5 M green (open).
    void arrowsSkipClosedCells_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("to");
        QTest::newRow("from nowhere: the first open cell") << -1 << 0 << 0 << 0;
        QTest::newRow("right, nothing open on the row: the nearest row's") << 0 << 1 << 0 << 4;
        QTest::newRow("down, nothing open in the column: the nearest column's") << 0 << 0 << 1 << 4;
        QTest::newRow("right on the row") << 4 << 1 << 0 << 5;
        QTest::newRow("left: the row above") << 4 << -1 << 0 << 0;
        QTest::newRow("up over a cell without a variant") << 5 << 0 << -1 << 0;
        QTest::newRow("left at the edge: stays") << 0 << -1 << 0 << 0;
        QTest::newRow("past the last row: stays") << 5 << 0 << 1 << 5;
        QTest::newRow("past the last column: stays") << 5 << 1 << 0 << 5;
    }
    void arrowsSkipClosedCells()
    {
        QFETCH(int, from);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, to);
        QCOMPARE(step(build(productOf(twoAxes), {}), from, dx, dy), qsizetype(to));
    }

    // The same row wins over a nearer cell on another one; a diagonal of
    // open cells is walked by the arrows.
    void arrowsJumpOverAHole()
    {
        // Row S: red open, blue closed, green open.
        const char *holes = R"({"variants": [
            {"id": 1, "available": 3, "purchasable": true, "values": [
              {"attribute_id": 1, "value_id": 10, "value": "S"}, {"attribute_id": 2, "value_id": 20, "value": "red"}]},
            {"id": 2, "available": 0, "purchasable": false, "values": [
              {"attribute_id": 1, "value_id": 10, "value": "S"}, {"attribute_id": 2, "value_id": 21, "value": "blue"}]},
            {"id": 3, "available": 3, "purchasable": true, "values": [
              {"attribute_id": 1, "value_id": 10, "value": "S"}, {"attribute_id": 2, "value_id": 22, "value": "green"}]}]})";
        const Grid grid = build(productOf(holes), {});
        QCOMPARE(step(grid, 0, 1, 0), qsizetype(2));
        QCOMPARE(step(grid, 2, -1, 0), qsizetype(0));

        // S red, M blue, L green: open on the diagonal only.
        const char *diagonal = R"({"variants": [
            {"id": 1, "available": 3, "purchasable": true, "values": [
              {"attribute_id": 1, "value_id": 10, "value": "S"}, {"attribute_id": 2, "value_id": 20, "value": "red"}]},
            {"id": 2, "available": 3, "purchasable": true, "values": [
              {"attribute_id": 1, "value_id": 11, "value": "M"}, {"attribute_id": 2, "value_id": 21, "value": "blue"}]},
            {"id": 3, "available": 3, "purchasable": true, "values": [
              {"attribute_id": 1, "value_id": 12, "value": "L"}, {"attribute_id": 2, "value_id": 22, "value": "green"}]}]})";
        const Grid walk = build(productOf(diagonal), {});
        QCOMPARE(step(walk, 0, 1, 0), qsizetype(4));
        QCOMPARE(step(walk, 4, 0, 1), qsizetype(8));
        QCOMPARE(step(walk, 8, -1, 0), qsizetype(4));
        QCOMPARE(step(walk, 4, 0, -1), qsizetype(0));
    }

    // Only open cells with a quantity go, within their limit, row after row;
    // a variant without a label is named by its values.
    void thePayload()
    {
        const Grid grid = build(productOf(twoAxes), Counts{{11, 3}});
        const Counts typed{{11, 4}, {12, 2}, {13, 1}, {14, 0}, {99, 5}};
        const QList<Line> lines = payload(grid, typed);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).variantId, 11);
        QCOMPARE(lines.at(0).quantity, 2); // 5 in stock, 3 already in the cart
        QCOMPARE(lines.at(0).label, QStringLiteral("S, red"));
        QCOMPARE(lines.at(1).variantId, 13);
        QCOMPARE(lines.at(1).quantity, 1);
        QCOMPARE(lines.at(1).label, QStringLiteral("M, blue"));
        QVERIFY(payload(grid, {}).isEmpty());
    }

    void outcomeTexts()
    {
        const Outcome added{{11, 2, QStringLiteral("S, red")}, true, {}};
        const Outcome other{{14, 3, QStringLiteral("M, green")}, true, {}};
        const Outcome refused{{13, 5, QStringLiteral("M, blue")}, false, QStringLiteral("Можно заказать не больше 4 шт.")};
        QCOMPARE(outcomeText(added), QStringLiteral("S, red — 2 шт. добавлено"));
        QCOMPARE(outcomeText(refused), QStringLiteral("M, blue — не добавлено: Можно заказать не больше 4 шт."));
        QCOMPARE(addedText({added, other}), QStringLiteral("В корзину добавлено 5 шт. (2 позиции)"));
        QCOMPARE(addedText({added}), QStringLiteral("В корзину добавлено 2 шт. (1 позиция)"));
        QCOMPARE(partialText({added, refused}), QStringLiteral("Добавлено 1 из 2 позиций"));
        QCOMPARE(partialText({added, other, refused}), QStringLiteral("Добавлено 2 из 3 позиций"));
        QCOMPARE(partialText(QList<Outcome>(21, refused)), QStringLiteral("Добавлено 0 из 21 позиции"));
    }
};

QTEST_APPLESS_MAIN(VariantGridRulesTest)
#include "variant_grid_rules_test.moc"
