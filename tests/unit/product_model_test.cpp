// The product record: its parts, read leniently, and the choice groups
// (axes) built from its variants.
#include "models/product.h"

#include <QTest>

using namespace shop;

namespace {
Json parsed(const QByteArray &text) { return Json::parse(text.toStdString()); }

// A variant with (attribute id, attribute, value id, value) quadruples, in
// compact text "1:Размер:10:S".
Json variant(const QStringList &values)
{
    // Starting from an explicit array makes a variant without values carry an empty list; a
    // default Json would be null.
    Json list = Json::array();
    for (const QString &v : values) {
        // The four parts are indexed without a check, so an entry needs three colons and its texts
        // cannot contain one.
        const QStringList p = v.split(u':');
        list.push_back({{"attribute_id", p[0].toInt()}, {"attribute", p[1].toStdString()},
                        {"value_id", p[2].toInt()}, {"value", p[3].toStdString()}});
    }
    return Json{{"values", list}};
}
} // namespace

// Each test builds a small JSON answer, passes it through Product::fromJson and checks the record
// that comes out. Most tests send a single key, so they also rely on the reader accepting a
// product that lacks all the others. In the tables an invalid QVariant stands for an absent
// optional.
class ProductModelTest : public QObject {
    Q_OBJECT

private slots:
    void axes_data()
    {
        QTest::addColumn<QList<QStringList>>("variants");
        QTest::addColumn<QStringList>("axes"); // "name: value, value"
        // S and red each occur in two variants but are listed once, at the place where they were
        // first met.
        QTest::newRow("size then colour")
            << QList<QStringList>{{"1:Размер:10:S", "2:Цвет:20:red"}, {"1:Размер:11:M", "2:Цвет:20:red"},
                                  {"1:Размер:10:S", "2:Цвет:21:blue"}}
            << QStringList{"Размер: S, M", "Цвет: red, blue"};
        // Attribute 2 comes before attribute 1 here, so axes are ordered by first appearance and
        // not by id.
        QTest::newRow("the first variant orders the axes")
            << QList<QStringList>{{"2:Цвет:20:red", "1:Размер:10:S"}, {"1:Размер:11:M", "2:Цвет:21:blue"}}
            << QStringList{"Цвет: red, blue", "Размер: S, M"};
        // Axes and values are matched by id, not by text. "Size" has attribute id 1 like "Размер",
        // so M joins that axis, and value 10 keeps its first text S although it comes again as
        // "small".
        QTest::newRow("first text of a value and of an axis wins")
            << QList<QStringList>{{"1:Размер:10:S"}, {"1:Size:10:small"}, {"1:Size:11:M"}}
            << QStringList{"Размер: S, M"};
        // Value ids are only compared within their own attribute; otherwise red would be dropped
        // as a repeat of S, both having id 10.
        QTest::newRow("same value id under two attributes")
            << QList<QStringList>{{"1:Размер:10:S", "2:Цвет:10:red"}} << QStringList{"Размер: S", "Цвет: red"};
        // Variants with nothing to choose give no axis at all, rather than an axis without values.
        QTest::newRow("variants without values") << QList<QStringList>{{}, {}} << QStringList{};
        QTest::newRow("no variants") << QList<QStringList>{} << QStringList{};
    }
    void axes()
    {
        QFETCH(QList<QStringList>, variants);
        QFETCH(QStringList, axes);
        Json product = Json::object();
        product["variants"] = Json::array();
        for (const QStringList &v : variants)
            product["variants"].push_back(variant(v));
        QStringList got;
        // Each axis is flattened to one "name: value, value" text, so a single list comparison
        // covers the order of the axes, the order of their values and the texts.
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
        // An object is enough for a brand to be present; its missing name reads as an empty text.
        // QVariant("") is valid, so this row expects a brand, unlike the rows below.
        QTest::newRow("object without a name") << QByteArray("{}") << QVariant("");
        QTest::newRow("null") << QByteArray("null") << QVariant();
        QTest::newRow("text") << QByteArray(R"("Лао")") << QVariant();
        // The list is not searched for a usable entry: anything that is not an object means no
        // brand.
        QTest::newRow("list") << QByteArray(R"([{"name":"Лао"}])") << QVariant();
    }
    void brands()
    {
        QFETCH(QByteArray, brand);
        QFETCH(QVariant, name);
        // The brand is spliced in as raw JSON, which lets a row give it any shape, null included.
        const Product p = Product::fromJson(parsed("{\"brand\":" + brand + "}"));
        // Presence is compared before the name. A failed QCOMPARE leaves the function, so the
        // optional is not dereferenced when it is empty.
        QCOMPARE(p.brand.has_value(), name.isValid());
        if (name.isValid())
            QCOMPARE(p.brand->name, name.toString());
    }

    void pickupDays_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QVariant>("days");
        // 0 means today and must stay distinct from an unknown number of days, so the optional has
        // to hold a 0.
        QTest::newRow("today") << QByteArray(R"({"point":{"name":"ТЦ"},"days":0})") << QVariant(0);
        QTest::newRow("no days") << QByteArray(R"({"point":{"name":"ТЦ"}})") << QVariant();
        QTest::newRow("days as text") << QByteArray(R"({"point":{"name":"ТЦ"},"days":"3"})") << QVariant(3);
        // A null reads like a missing key, not like 0, which would promise the goods for today.
        QTest::newRow("days null") << QByteArray(R"({"point":{"name":"ТЦ"},"days":null})") << QVariant();
    }
    void pickupDays()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QVariant, days);
        // The 7 after the entry is not an object. It must be skipped without losing its neighbour,
        // hence the size of 1 below.
        const Product p = Product::fromJson(parsed("{\"store_pickup\":[" + entry + ",7]}"));
        QCOMPARE(p.storePickup.size(), 1);
        // The name comes from the nested "point" object, while the days stand beside it in the
        // entry.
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
        // The defaults of a method that says nothing about itself: no fee, no free threshold and
        // fixed pricing.
        QTest::newRow("bare") << QByteArray("{}") << 0.0 << QVariant() << "fixed";
        // A null threshold stays absent; read as 0 it would say that delivery is free from the
        // first rouble.
        QTest::newRow("fee as text, no threshold") << QByteArray(R"({"fee":"250","free_from":null})") << 250.0 << QVariant() << "fixed";
        // Numbers sent as text are read in both fields: "3000" here gives 3000.0, as "250" gave
        // 250.0 above.
        QTest::newRow("carrier tariff") << QByteArray(R"({"fee":0,"free_from":"3000","pricing":"carrier"})") << 0.0
                                        << QVariant(3000.0) << "carrier";
    }
    void checkoutMethods()
    {
        QFETCH(QByteArray, method);
        QFETCH(double, fee);
        QFETCH(QVariant, freeFrom);
        QFETCH(QString, pricing);
        const CheckoutMethod m = Product::fromJson(parsed("{\"delivery_methods\":[" + method + "]}")).deliveryMethods.value(0);
        QCOMPARE(m.fee, fee);
        QCOMPARE(m.freeFrom.has_value(), freeFrom.isValid());
        if (freeFrom.isValid())
            QCOMPARE(*m.freeFrom, freeFrom.toDouble());
        QCOMPARE(m.pricing, pricing);
    }

    // An answer with far more entries than a real product has keeps the
    // first ones up to the reader's cap, in their order; below it, all.
    void listsAreCapped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("kept");
        // Both card lists, "related" and "bought_with", share one cap. The caps are taken from
        // Product itself, so changing one there moves the expected counts along with it.
        const QList<std::pair<const char *, qsizetype>> caps{
            {"photos", Product::maxPhotos},   {"variants", Product::maxVariants}, {"reviews", Product::maxReviews},
            {"questions", Product::maxQuestions}, {"related", Product::maxCards},  {"bought_with", Product::maxCards}};
        for (const auto &[key, cap] : caps) {
            QTest::addRow("%s: 3", key) << key << 3 << 3;
            // The cap is inclusive: a list of exactly that length is kept whole.
            QTest::addRow("%s: at the cap", key) << key << int(cap) << int(cap);
            // 10000 has to stay above each cap, as the row expects the list to be cut down to it.
            QTest::addRow("%s: 10000", key) << key << 10000 << int(cap);
        }
    }
    void listsAreCapped()
    {
        QFETCH(QString, key);
        QFETCH(int, sent);
        QFETCH(int, kept);
        // Each entry is marked with its place, in whichever field its reader keeps.
        Json list = Json::array();
        // One entry carries all the marks, so the same list serves the six keys: variants and
        // cards keep the id, reviews and questions the body, photos the thumb.
        for (int i = 0; i < sent; ++i) {
            const std::string mark = std::to_string(i);
            list.push_back({{"id", i}, {"body", mark}, {"thumb", "https://shop.example/p/" + mark + ".jpg"}});
        }
        const Product p = Product::fromJson(Json{{key.toStdString(), list}});
        QList<QString> marks;
        // The mark is cut out of the address: the last path part of ".../p/17.jpg" is "17.jpg",
        // and what stands before its first dot is "17".
        if (key == u"photos")
            for (const Photo &photo : p.photos)
                marks << photo.thumb.section(u'/', -1).section(u'.', 0, 0);
        for (const Variant &v : p.variants)
            marks << QString::number(v.id);
        for (const Review &r : p.reviews)
            marks << r.body.value_or(QString());
        for (const Question &q : p.questions)
            marks << q.body;
        // Only one of the two lists was sent, so joining them gives that one alone.
        for (const ProductCard &c : p.related + p.boughtWith)
            marks << QString::number(c.id);
        // The size comes first because first() and last() need a list that is not empty.
        QCOMPARE(marks.size(), kept);
        QCOMPARE(marks.first(), QStringLiteral("0"));
        // With the first mark 0 and the last kept - 1, the entries dropped are those at the end of
        // the answer.
        QCOMPARE(marks.last(), QString::number(kept - 1));
    }

    void productReadsItsParts()
    {
        // One answer mixes well-formed parts with ones of the wrong type: numbers and flags as
        // text, a stray text among the photos, a text in place of the variant's values and an
        // object in place of the variant specs. A bad part must cost only itself.
        const Product p = Product::fromJson(parsed(
            R"({"id":4,"slug":"tea","name":"Чай","price":"300","description":null,"unit":"шт",)"
            R"("categories":[{"slug":"food"}],"photos":[{"thumb":"t","medium":"m"},"x"],)"
            R"("variants":[{"id":41,"label":"50 г","price":"150","old_price":null,"purchasable":1,"values":"x"}],)"
            R"("specs":[{"name":"Вес","values":["50 г",5,null]}],"variant_specs":{},)"
            R"("related":[{"id":5}],"bought_with":[{"id":6},{"id":7}],)"
            R"("reviews":[{"rating":"5","is_verified":"true","seller_reply":"Спасибо"}],)"
            R"("questions":[{"body":"Есть?"}],"documents":[{"name":"Сертификат"}]})"));
        // The product's own id and price are kept in its card, the same type the related products
        // use.
        QCOMPARE(p.card.id, 4);
        QCOMPARE(p.card.price, 300.0);
        QVERIFY(!p.description);
        QCOMPARE(p.unit, std::optional<QString>("шт"));
        QCOMPARE(p.categories.size(), 1);
        // The "x" beside the photo object is dropped.
        QCOMPARE(p.photos.size(), 1);
        QCOMPARE(p.variants[0].label, std::optional<QString>("50 г"));
        QCOMPARE(p.variants[0].price, 150.0);
        QVERIFY(!p.variants[0].oldPrice);
        // The answer says 1 rather than true; is_verified below arrives as the text "true".
        QVERIFY(p.variants[0].purchasable);
        QVERIFY(p.variants[0].values.isEmpty());
        // Spec values are shown as text, so nothing is dropped from the list: the number 5 becomes
        // "5" and the null becomes the word "null".
        QCOMPARE(p.specs[0].values, (QStringList{"50 г", "5", "null"}));
        QVERIFY(p.variantSpecs.isEmpty());
        QCOMPARE(p.related.size(), 1);
        QCOMPARE(p.boughtWith.size(), 2);
        QCOMPARE(p.reviews[0].rating, 5);
        QVERIFY(p.reviews[0].isVerified);
        QVERIFY(!p.questions[0].answer);
        // The url was not sent. This field is a plain text, so it reads as empty, whereas an
        // unanswered question above has an absent optional.
        QCOMPARE(p.documents[0].url, QString());
    }
};

QTEST_GUILESS_MAIN(ProductModelTest)
#include "product_model_test.moc"
