// The compare table's rows: the basics of each product, then the union of
// their characteristics in the order they first appear, "—" where a product
// has none, rows whose values are not all equal marked, and "Только
// различия" keeping only those. Products are read from JSON as the shop
// sends them.
#include "core/money.h"
#include "features/compare/compare_rules.h"

#include <QTest>

using namespace shop;
using namespace shop::compare;

namespace {

Product productOf(const char *text) { return Product::fromJson(Json::parse(text)); }

// Cotton, sizes S and M, 1,2 kg, five in stock, rated.
const char *shirt = R"({"id": 1, "slug": "a", "name": "A", "price": 990, "rating": 4.5, "reviews_count": 3,
  "variants": [{"id": 11, "price": 990, "available": 5, "purchasable": true}],
  "specs": [{"name": "Материал", "values": ["Хлопок"]}],
  "variant_specs": [{"name": "Размер", "values": ["S", "M"]}, {"name": "Материал", "values": ["Лён"]}],
  "weight_label": "1,2 кг"})";
// Cotton too, from Russia, same price, sold out, no reviews.
const char *other = R"({"id": 2, "slug": "b", "name": "B", "price": 990,
  "variants": [{"id": 21, "price": 990, "available": 0, "purchasable": false}],
  "specs": [{"name": "Материал", "values": ["Хлопок"]}, {"name": "Страна производства", "values": ["Россия"]}]})";

const Row *find(const QList<Row> &rows, const QString &name)
{
    for (const Row &row : rows) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

} // namespace

class CompareRulesTest : public QObject {
    Q_OBJECT

private slots:
    void rowsOfTwoProducts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("differs");
        const QString price = Money::format(990);
        QTest::newRow("same price") << "Цена" << "Основное" << QStringList{price, price} << false;
        QTest::newRow("rating") << "Рейтинг" << "Основное" << QStringList{"4,5 · 3 отзыва", "Нет отзывов"} << true;
        QTest::newRow("availability") << "Наличие" << "Основное" << QStringList{"Осталось 5 штук", "Нет в наличии"} << true;
        QTest::newRow("a shared characteristic") << "Материал" << "Характеристики" << QStringList{"Хлопок", "Хлопок"} << false;
        QTest::newRow("the first product's only") << "Размер" << "Характеристики" << QStringList{"S, M", "—"} << true;
        QTest::newRow("the weight line") << "Вес" << "Характеристики" << QStringList{"1,2 кг", "—"} << true;
        QTest::newRow("the second product's only") << "Страна производства" << "Характеристики" << QStringList{"—", "Россия"}
                                                   << true;
    }
    void rowsOfTwoProducts()
    {
        QFETCH(QString, name);
        QFETCH(QString, section);
        QFETCH(QStringList, values);
        QFETCH(bool, differs);
        const QList<Row> table = rows({productOf(shirt), productOf(other)});
        const Row *row = find(table, name);
        QVERIFY2(row, qPrintable(name));
        QCOMPARE(row->section, section);
        QCOMPARE(row->values, values);
        QCOMPARE(row->differs, differs);
    }

    // Every name once, the basics first, then in the order the products
    // first name them (a variant line that repeats a product line is not a
    // second row).
    void rowOrder()
    {
        QStringList names;
        for (const Row &row : rows({productOf(shirt), productOf(other)}))
            names << row.name;
        QCOMPARE(names, (QStringList{"Цена", "Рейтинг", "Наличие", "Материал", "Размер", "Вес", "Страна производства"}));
    }

    void onlyDifferences()
    {
        const QList<Row> table = rows({productOf(shirt), productOf(other)});
        QStringList names;
        for (const Row &row : shown(table, true))
            names << row.name;
        QCOMPARE(names, (QStringList{"Рейтинг", "Наличие", "Размер", "Вес", "Страна производства"}));
        QCOMPARE(shown(table, false).size(), table.size());
    }

    void oneProductDiffersInNothing()
    {
        const QList<Row> table = rows({productOf(shirt)});
        QCOMPARE(table.size(), 6);
        QVERIFY(shown(table, true).isEmpty());
        QVERIFY(rows({}).isEmpty());
    }

    // The price is the variant the product page would show: the first one
    // that can be bought, not the card's.
    void priceOfTheVariantShown()
    {
        const char *first = R"({"id": 3, "price": 500, "variants": [
            {"id": 31, "price": 500, "purchasable": false}, {"id": 32, "price": 700, "available": 2, "purchasable": true}]})";
        const char *second = R"({"id": 4, "price": 700, "variants": [{"id": 41, "price": 700, "available": 1, "purchasable": true}]})";
        const QList<Row> table = rows({productOf(first), productOf(second)});
        const Row *price = find(table, QStringLiteral("Цена"));
        QVERIFY(price);
        QCOMPARE(price->values, (QStringList{Money::format(700), Money::format(700)}));
        QVERIFY(!price->differs);
    }
};

QTEST_APPLESS_MAIN(CompareRulesTest)
#include "compare_rules_test.moc"
