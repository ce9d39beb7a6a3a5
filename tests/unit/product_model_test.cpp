// The product record: its parts, read leniently, and the choice groups
// (axes) built from its variants.
#include "models/product.h"

#include <QTest>

using namespace shop;

namespace {
// The bytes are handed over unchanged, so the Cyrillic in the test literals reaches the parser as
// the UTF-8 it was written in.
Json parsed(const QByteArray &text) { return Json::parse(text.toStdString()); }

// A variant with (attribute id, attribute, value id, value) quadruples, in
// compact text "1:Размер:10:S".
Json variant(const QStringList &values)
{
    // Starting from an explicit array keeps "values" a list, [], for a variant without any texts.
    Json list = Json::array();
    for (const QString &v : values) {
        // The parts are indexed without a length check, so each text needs all four and none may
        // contain a colon. "1:Размер:10:S" becomes attribute 1 "Размер" with value 10 "S".
        const QStringList p = v.split(u':');
        list.push_back({{"attribute_id", p[0].toInt()}, {"attribute", p[1].toStdString()},
                        {"value_id", p[2].toInt()}, {"value", p[3].toStdString()}});
    }
    return Json{{"values", list}};
}
} // namespace

// Qt Test pairs the slots by name: X_data fills a table and X runs once per row. QFETCH finds a
// column by its name and type, so both must match the addColumn call.
class ProductModelTest : public QObject {
    Q_OBJECT

private slots:
    void axes_data()
    {
        QTest::addColumn<QList<QStringList>>("variants");
        QTest::addColumn<QStringList>("axes"); // "name: value, value"
        // Sizes arrive as S, M, S and colours as red, red, blue. Repeats collapse, and the values
        // keep the order in which they first appear.
        QTest::newRow("size then colour")
            << QList<QStringList>{{"1:Размер:10:S", "2:Цвет:20:red"}, {"1:Размер:11:M", "2:Цвет:20:red"},
                                  {"1:Размер:10:S", "2:Цвет:21:blue"}}
            << QStringList{"Размер: S, M", "Цвет: red, blue"};
        QTest::newRow("the first variant orders the axes")
            << QList<QStringList>{{"2:Цвет:20:red", "1:Размер:10:S"}, {"1:Размер:11:M", "2:Цвет:21:blue"}}
            << QStringList{"Цвет: red, blue", "Размер: S, M"};
        // Ids decide what is the same: attribute 1 comes as "Размер" and then "Size", value 10 as
        // "S" and then "small". The later texts are dropped, while the new value 11 still joins
        // the axis under its first name.
        QTest::newRow("first text of a value and of an axis wins")
            << QList<QStringList>{{"1:Размер:10:S"}, {"1:Size:10:small"}, {"1:Size:11:M"}}
            << QStringList{"Размер: S, M"};
        // Value ids count only within their attribute. If 10 were taken as one value everywhere,
        // "red" would be lost as a repeat of "S".
        QTest::newRow("same value id under two attributes")
            << QList<QStringList>{{"1:Размер:10:S", "2:Цвет:10:red"}} << QStringList{"Размер: S", "Цвет: red"};
        QTest::newRow("variants without values") << QList<QStringList>{{}, {}} << QStringList{};
        QTest::newRow("no variants") << QList<QStringList>{} << QStringList{};
    }
    void axes()
    {
        QFETCH(QList<QStringList>, variants);
        QFETCH(QStringList, axes);
        Json product = Json::object();
        // Set before the loop, so the row without variants sends an empty list and not a product
        // lacking the key.
        product["variants"] = Json::array();
        for (const QStringList &v : variants)
            product["variants"].push_back(variant(v));
        // Each axis is flattened to one line of text, so a single comparison covers the names, the
        // values and both orders.
        QStringList got;
        for (const ProductAxis &axis : Product::fromJson(product).axes()) {
            QStringList values;
            for (const AttributeValueRef &v : axis.values)
                values << v.value;
            got << axis.name + QStringLiteral(": ") + values.join(QStringLiteral(", "));
        }
        QCOMPARE(got, axes);
    }

    void brands_data()
    {
        QTest::addColumn<QByteArray>("brand");
        QTest::addColumn<QVariant>("name"); // invalid: no brand
        QTest::newRow("object") << QByteArray(R"({"name":"Лао"})") << QVariant("Лао");
        // An object is a brand even when empty: the brand is present with an empty name, which is
        // a different expectation from the invalid QVariant below.
        QTest::newRow("object without a name") << QByteArray("{}") << QVariant("");
        QTest::newRow("null") << QByteArray("null") << QVariant();
        // A bare text or a list is not unwrapped, although both contain the name.
        QTest::newRow("text") << QByteArray(R"("Лао")") << QVariant();
        QTest::newRow("list") << QByteArray(R"([{"name":"Лао"}])") << QVariant();
    }
    void brands()
    {
        QFETCH(QByteArray, brand);
        QFETCH(QVariant, name);
        // The row is spliced in as raw JSON, so it must be a complete JSON value, quotes included.
        const Product p = Product::fromJson(parsed("{\"brand\":" + brand + "}"));
        // QCOMPARE leaves the slot on a mismatch, so the name below is read only when the brand is
        // there.
        QCOMPARE(p.brand.has_value(), name.isValid());
        if (name.isValid())
            QCOMPARE(p.brand->name, name.toString());
    }

    void pickupDays_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QVariant>("days");
        // Zero is a real answer, today, and must not be confused with a missing number of days. A
        // missing key and a null both leave the optional empty.
        QTest::newRow("today") << QByteArray(R"({"point":{"name":"ТЦ"},"days":0})") << QVariant(0);
        QTest::newRow("no days") << QByteArray(R"({"point":{"name":"ТЦ"}})") << QVariant();
        QTest::newRow("days as text") << QByteArray(R"({"point":{"name":"ТЦ"},"days":"3"})") << QVariant(3);
        QTest::newRow("days null") << QByteArray(R"({"point":{"name":"ТЦ"},"days":null})") << QVariant();
    }
    void pickupDays()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QVariant, days);
        // The trailing 7 is not an object. It has to be skipped without losing the entry before
        // it, hence the size of 1 below.
        const Product p = Product::fromJson(parsed("{\"store_pickup\":[" + entry + ",7]}"));
        QCOMPARE(p.storePickup.size(), 1);
        QCOMPARE(p.storePickup[0].name, QStringLiteral("ТЦ"));
        QCOMPARE(p.storePickup[0].days.has_value(), days.isValid());
        if (days.isValid())
            QCOMPARE(*p.storePickup[0].days, days.toLongLong());
    }

    void checkoutMethods_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<double>("fee");
        QTest::addColumn<QVariant>("freeFrom");
        QTest::addColumn<QString>("pricing");
        // An empty object shows the defaults: no fee, no threshold and "fixed" pricing. Qt Test
        // stores the plain literal as a QString, which is what the pricing column holds.
        QTest::newRow("bare") << QByteArray("{}") << 0.0 << QVariant() << "fixed";
        QTest::newRow("fee as text, no threshold") << QByteArray(R"({"fee":"250","free_from":null})") << 250.0 << QVariant() << "fixed";
        QTest::newRow("carrier tariff") << QByteArray(R"({"fee":0,"free_from":"3000","pricing":"carrier"})") << 0.0
                                        << QVariant(3000.0) << "carrier";
    }
    void checkoutMethods()
    {
        QFETCH(QByteArray, method);
        QFETCH(double, fee);
        QFETCH(QVariant, freeFrom);
        QFETCH(QString, pricing);
        // value(0) gives a default-constructed method if the list is empty, where an index would
        // be out of range.
        const CheckoutMethod m = Product::fromJson(parsed("{\"delivery_methods\":[" + method + "]}")).deliveryMethods.value(0);
        QCOMPARE(m.fee, fee);
        QCOMPARE(m.freeFrom.has_value(), freeFrom.isValid());
        if (freeFrom.isValid())
            QCOMPARE(*m.freeFrom, freeFrom.toDouble());
        QCOMPARE(m.pricing, pricing);
    }

    void productReadsItsParts()
    {
        // One record mixes good parts with parts of the wrong type, to show that a bad part does
        // not spoil its neighbours. The adjacent raw strings join into one JSON text.
        const Product p = Product::fromJson(parsed(
            R"({"id":4,"slug":"tea","name":"Чай","price":"300","description":null,"unit":"шт",)"
            R"("categories":[{"slug":"food"}],"photos":[{"thumb":"t","medium":"m"},"x"],)"
            R"("variants":[{"id":41,"label":"50 г","price":"150","old_price":null,"purchasable":1,"values":"x"}],)"
            R"("specs":[{"name":"Вес","values":["50 г",5,null]}],"variant_specs":{},)"
            R"("related":[{"id":5}],"bought_with":[{"id":6},{"id":7}],)"
            R"("reviews":[{"rating":"5","is_verified":"true","seller_reply":"Спасибо"}],)"
            R"("questions":[{"body":"Есть?"}],"documents":[{"name":"Сертификат"}]})"));
        QCOMPARE(p.card.id, 4);
        QCOMPARE(p.card.price, 300.0);
        QVERIFY(!p.description);
        QCOMPARE(p.unit, std::optional<QString>("шт"));
        QCOMPARE(p.categories.size(), 1);
        // The second photo is the text "x", not an object, so it is left out.
        QCOMPARE(p.photos.size(), 1);
        QCOMPARE(p.variants[0].label, std::optional<QString>("50 г"));
        QCOMPARE(p.variants[0].price, 150.0);
        QVERIFY(!p.variants[0].oldPrice);
        // The number 1 counts as true here, as the text "true" does for isVerified below.
        QVERIFY(p.variants[0].purchasable);
        QVERIFY(p.variants[0].values.isEmpty());
        // Entries that are not text are kept in their JSON spelling, so 5 and null turn into "5"
        // and "null" and the list keeps its length.
        QCOMPARE(p.specs[0].values, (QStringList{"50 г", "5", "null"}));
        // An object where a list is expected reads as an empty list, as the text "x" did for the
        // variant's values.
        QVERIFY(p.variantSpecs.isEmpty());
        QCOMPARE(p.related.size(), 1);
        QCOMPARE(p.boughtWith.size(), 2);
        QCOMPARE(p.reviews[0].rating, 5);
        QVERIFY(p.reviews[0].isVerified);
        QVERIFY(!p.questions[0].answer);
        QCOMPARE(p.documents[0].url, QString());
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included below it, where the class is already complete.
QTEST_GUILESS_MAIN(ProductModelTest)
#include "product_model_test.moc"
