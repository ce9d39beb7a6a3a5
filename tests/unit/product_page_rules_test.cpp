// The product page's rules: which variant is shown and which one a tap on a
// value selects, and the texts built from the product (availability, delivery
// prices, pickup days, unit, characteristics, description, subtitles, the
// sign-in route of a guest who wants to ask). Products are read from JSON as
// the shop sends them.
#include "features/product/product_rules.h"
#include "ui/brand/theme.h"

#include <QTest>

using namespace shop;
using namespace shop::product;

namespace {

Json parsed(const char *text) { return Json::parse(text); }

// A, B, C: A {S, red}, B {M, red}, C {M, blue}, all purchasable.
const char *sizesAndColours = R"({
  "id": 1, "slug": "futbolka", "name": "Футболка", "price": 900, "variant_id": 11,
  "variants": [
    {"id": 11, "sku": "A", "price": 900, "available": 5, "purchasable": true, "values": [
      {"attribute_id": 1, "attribute": "Размер", "value_id": 10, "value": "S"},
      {"attribute_id": 2, "attribute": "Цвет", "value_id": 20, "value": "red"}]},
    {"id": 12, "sku": "B", "price": 950, "available": 5, "purchasable": true, "values": [
      {"attribute_id": 1, "attribute": "Размер", "value_id": 11, "value": "M"},
      {"attribute_id": 2, "attribute": "Цвет", "value_id": 20, "value": "red"}]},
    {"id": 13, "sku": "C", "price": 990, "available": 5, "purchasable": true, "values": [
      {"attribute_id": 1, "attribute": "Размер", "value_id": 11, "value": "M"},
      {"attribute_id": 2, "attribute": "Цвет", "value_id": 21, "value": "blue"}]}
  ]})";

// Products go through the real reader, so these tests also depend on how fromJson treats missing
// keys, for instance the variants without a price further down.
Product productOf(const char *text) { return Product::fromJson(parsed(text)); }

// Sets just the stock and the flag that the availability rows vary, plus a fixed id. The other
// fields keep their defaults.
Variant variant(std::int64_t available, bool purchasable)
{
    Variant v;
    v.id = 1;
    v.available = available;
    v.purchasable = purchasable;
    return v;
}

// The title simply repeats the code. Leaving out freeFrom means the method has no free-delivery
// threshold, which is not the same as a threshold of 0.
CheckoutMethod method(const char *code, double fee, const char *pricing, std::optional<double> freeFrom = {})
{
    CheckoutMethod m;
    m.code = QString::fromUtf8(code);
    m.title = m.code;
    m.fee = fee;
    m.pricing = QString::fromUtf8(pricing);
    m.freeFrom = freeFrom;
    return m;
}

using OptionalId = std::optional<std::int64_t>;

} // namespace

// QVariant needs these declarations to carry the optionals through addColumn and QFETCH. They must
// stand outside any namespace and before the first use. OptionalId is an alias of the first type,
// so it is covered too.
Q_DECLARE_METATYPE(std::optional<std::int64_t>)
Q_DECLARE_METATYPE(std::optional<QString>)

class ProductPageRulesTest : public QObject {
    Q_OBJECT

private slots:
    void currentVariant_data()
    {
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<OptionalId>("selected");
        QTest::addColumn<qint64>("shownId");
        // Variant 1 is listed first but cannot be bought, so the rows can tell "the first" from
        // "the first purchasable".
        const QByteArray notPurchasableFirst = R"({"variants": [
            {"id": 1, "price": 10, "purchasable": false}, {"id": 2, "price": 20, "purchasable": true}]})";
        const QByteArray nonePurchasable = R"({"variants": [
            {"id": 1, "price": 10, "purchasable": false}, {"id": 2, "price": 20, "purchasable": false}]})";
        QTest::newRow("nothing selected: the first purchasable") << notPurchasableFirst << OptionalId() << qint64(2);
        QTest::newRow("nothing selected, none purchasable: the first") << nonePurchasable << OptionalId() << qint64(1);
        QTest::newRow("the selected one, even not purchasable") << notPurchasableFirst << OptionalId(1) << qint64(1);
        // A stale id does not act like no selection: 99 matches nothing and the result is variant
        // 1, the first in the list, whereas an empty selection on the same product gives variant
        // 2.
        QTest::newRow("a selected id the reload dropped: the first") << notPurchasableFirst << OptionalId(99) << qint64(1);
    }
    void currentVariant()
    {
        QFETCH(QByteArray, product);
        QFETCH(OptionalId, selected);
        QFETCH(qint64, shownId);
        // The namespace prefix is required: the slot has the same name and would hide the function
        // inside this class. The local variable called product does not get in the way, because a
        // name before :: is looked up among namespaces and types only.
        QCOMPARE(product::currentVariant(Product::fromJson(Json::parse(product.toStdString())), selected).id, shownId);
    }

    // Without variants the card stands in: its default variant (or 0), price,
    // stock and flag, and nothing of a variant's own.
    void withoutVariantsTheCardStandsIn()
    {
        const Product bare = productOf(R"({"id": 5, "slug": "med", "price": 450, "old_price": 600,
                                           "available": 3, "purchasable": true, "variants": []})");
        // The selected id 42 has nothing to match and is not echoed back. This product names no
        // variant_id either, so the id becomes 0.
        const Variant shown = product::currentVariant(bare, OptionalId(42));
        QCOMPARE(shown.id, qint64(0));
        QCOMPARE(shown.price, 450.0);
        QCOMPARE(shown.available, qint64(3));
        QVERIFY(shown.purchasable);
        QVERIFY(!shown.oldPrice);
        QVERIFY(!shown.sku);
        QVERIFY(!shown.label);
        QVERIFY(shown.values.isEmpty());

        const Product withDefault = productOf(R"({"id": 5, "variant_id": 77, "price": 450, "variants": []})");
        QCOMPARE(product::currentVariant(withDefault, std::nullopt).id, qint64(77));
    }

    // A tap keeps the other choices when some variant has them with the new
    // value, and otherwise jumps to the first variant with the new value.
    void pickWalksTheCombinations_data()
    {
        QTest::addColumn<OptionalId>("selected");
        QTest::addColumn<qint64>("attributeId");
        QTest::addColumn<qint64>("valueId");
        QTest::addColumn<OptionalId>("picked");
        // With nothing selected the walk starts from the variant shown, A {S, red}. Tapping M asks
        // for {M, red}, which is B.
        QTest::newRow("A, tap M: B keeps red") << OptionalId() << qint64(1) << qint64(11) << OptionalId(12);
        QTest::newRow("B, tap blue: C") << OptionalId(12) << qint64(2) << qint64(21) << OptionalId(13);
        // From C {M, blue} the tap asks for {S, blue}, which does not exist. The first variant
        // with S is A, so the colour changes to red as well.
        QTest::newRow("C, tap S: no S with blue, A") << OptionalId(13) << qint64(1) << qint64(10) << OptionalId(11);
        QTest::newRow("C, tap red: B keeps M") << OptionalId(13) << qint64(2) << qint64(20) << OptionalId(12);
        // Tapping the value already chosen asks for the same combination {M, red}, so the
        // selection neither clears nor moves.
        QTest::newRow("B, tap its own M: stays B") << OptionalId(12) << qint64(1) << qint64(11) << OptionalId(12);
        // When even the fallback finds no variant with the value, the result is empty and not the
        // old selection 12.
        QTest::newRow("a value no variant has: none") << OptionalId(12) << qint64(1) << qint64(99) << OptionalId();
    }
    void pickWalksTheCombinations()
    {
        QFETCH(OptionalId, selected);
        QFETCH(qint64, attributeId);
        QFETCH(qint64, valueId);
        QFETCH(OptionalId, picked);
        QCOMPARE(pickVariant(productOf(sizesAndColours), selected, attributeId, valueId), picked);
    }

    // A variant listing an attribute twice is read by its last value, both for
    // what is wanted and for what it offers.
    void laterValueOfAnAttributeWins()
    {
        // Read by last values, variant 1 is {1: 11, 2: 20} and variant 2 is {1: 10, 2: 21}.
        // Tapping 10 from variant 1 asks for {10, 20}, which neither has, so the first variant
        // offering 10 is taken. If the earlier 10 of variant 1 counted, the answer would be 1.
        const Product twice = productOf(R"({"variants": [
            {"id": 1, "purchasable": true, "values": [
              {"attribute_id": 1, "value_id": 10}, {"attribute_id": 1, "value_id": 11}, {"attribute_id": 2, "value_id": 20}]},
            {"id": 2, "purchasable": true, "values": [
              {"attribute_id": 1, "value_id": 10}, {"attribute_id": 2, "value_id": 21}]}]})");
        // Variant 1 offers 11 (not 10) for attribute 1: tapping 10 goes to 2.
        QCOMPARE(pickVariant(twice, OptionalId(1), 1, 10), OptionalId(2));
        // The same the other way round: {11, 21} does not exist, so the fallback looks for 11 and
        // finds it as the last value of variant 1.
        QCOMPARE(pickVariant(twice, OptionalId(2), 1, 11), OptionalId(1));
    }

    void availability_data()
    {
        QTest::addColumn<qint64>("available");
        QTest::addColumn<bool>("purchasable");
        QTest::addColumn<qint64>("backorderDays");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("tone");
        // Held as int because that is the type of the tone column and of the fetched value
        // compared later.
        const int success = TagTone::Success, danger = TagTone::Danger, brand = TagTone::Brand;
        // The first three rows walk through the Russian plural forms: 1 штука, 3 штуки, 10 штук.
        QTest::newRow("1") << qint64(1) << true << qint64(0) << "Осталось 1 штука" << "check-circle" << success;
        QTest::newRow("3") << qint64(3) << true << qint64(0) << "Осталось 3 штуки" << "check-circle" << success;
        QTest::newRow("10") << qint64(10) << true << qint64(0) << "Осталось 10 штук" << "check-circle" << success;
        // The exact count is shown up to 10. From 11 the text only says that the product is in
        // stock.
        QTest::newRow("11") << qint64(11) << true << qint64(0) << "В наличии" << "check-circle" << success;
        QTest::newRow("in stock ignores the waiting time") << qint64(40) << true << qint64(5) << "В наличии"
                                                          << "check-circle" << success;
        // With no stock the purchasable flag decides. Here it is false, so the 3 days of waiting
        // are ignored. The same zero stock with the flag set means made to order.
        QTest::newRow("not sold") << qint64(0) << false << qint64(3) << "Нет в наличии" << "close" << danger;
        QTest::newRow("made to order, no waiting time") << qint64(0) << true << qint64(0) << "Под заказ" << "clock"
                                                        << brand;
        QTest::newRow("made to order, 2 days") << qint64(0) << true << qint64(2) << "Под заказ, 2 дня" << "clock" << brand;
        // 21 takes the singular "день" because it ends in 1, unlike 11, which takes "дней" in the
        // pickup rows.
        QTest::newRow("made to order, 21 days") << qint64(0) << true << qint64(21) << "Под заказ, 21 день" << "clock"
                                                << brand;
    }
    void availability()
    {
        QFETCH(qint64, available);
        QFETCH(bool, purchasable);
        QFETCH(qint64, backorderDays);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(int, tone);
        ProductCard card;
        // The waiting time belongs to the card, while stock and flag come from the variant, so
        // availability needs both arguments.
        card.backorderDays = backorderDays;
        const Availability tag = product::availability(variant(available, purchasable), card);
        QCOMPARE(tag.text, text);
        QCOMPARE(tag.icon, icon);
        QCOMPARE(tag.tone, tone);
    }

    void delivery_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<double>("fee");
        QTest::addColumn<QByteArray>("pricing");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("icon");
        // A fee of 0 is worded as free, not printed as an amount. The icon depends on the code:
        // the courier gets the truck, the other codes in this table get the pin.
        QTest::newRow("courier, free") << QByteArray("courier") << 0.0 << QByteArray("fixed") << "бесплатно" << "truck";
        // Carrier pricing is checked ahead of the amount, so the fee of 500 is never shown.
        QTest::newRow("carrier's tariff whatever the fee")
            << QByteArray("transport") << 500.0 << QByteArray("carrier") << "по тарифу" << "pin";
        QTest::newRow("a fee") << QByteArray("pickup") << 99.0 << QByteArray("fixed") << "99 ₽" << "pin";
        // A whole fee such as 99 has no decimals, but 1234.5 gets two digits after a comma. The
        // thousands are split by a no-break space, written as an escape because it looks like an
        // ordinary space.
        QTest::newRow("a fee with kopecks and grouping")
            << QByteArray("courier") << 1234.5 << QByteArray("fixed") << QStringLiteral("1\u00A0234,50 ₽") << "truck";
    }
    void delivery()
    {
        QFETCH(QByteArray, code);
        QFETCH(double, fee);
        QFETCH(QByteArray, pricing);
        QFETCH(QString, price);
        QFETCH(QString, icon);
        // The helper takes C strings, and constData() of a QByteArray is null-terminated, so the
        // columns can be passed on directly.
        const CheckoutMethod m = method(code.constData(), fee, pricing.constData());
        QCOMPARE(deliveryPrice(m), price);
        QCOMPARE(deliveryIcon(m), icon);
    }

    void freeDeliveryNoteTakesTheFirstThreshold()
    {
        // The courier has no threshold and is passed over. Pickup at 2000 comes before post at
        // 1000, so the order of the list decides and not the lowest amount.
        QCOMPARE(freeDeliveryNote({method("courier", 350, "fixed"), method("pickup", 99, "fixed", 2000),
                                   method("post", 99, "fixed", 1000)}),
                 QStringLiteral("Бесплатно от 2\u00A0000\u00A0₽"));
        // Methods without a threshold and an empty list both give an empty text, so there is no
        // note to show.
        QCOMPARE(freeDeliveryNote({method("courier", 350, "fixed")}), QString());
        QCOMPARE(freeDeliveryNote({}), QString());
    }

    void pickupDays_data()
    {
        QTest::addColumn<OptionalId>("days");
        QTest::addColumn<QString>("text");
        // An empty optional means the store cannot hand the product over at all, while 0 means
        // today. Treating them alike would promise a pickup that does not exist.
        QTest::newRow("cannot be collected") << OptionalId() << "нет";
        QTest::newRow("today") << OptionalId(0) << "сегодня";
        QTest::newRow("1") << OptionalId(1) << "через 1 день";
        QTest::newRow("3") << OptionalId(3) << "через 3 дня";
        QTest::newRow("5") << OptionalId(5) << "через 5 дней";
        // 11 ends in 1 but takes the plural "дней", whereas 1 and 21 take "день". A rule looking
        // only at the last digit would fail here.
        QTest::newRow("11") << OptionalId(11) << "через 11 дней";
        QTest::newRow("21") << OptionalId(21) << "через 21 день";
    }
    void pickupDays()
    {
        QFETCH(OptionalId, days);
        QFETCH(QString, text);
        QCOMPARE(product::pickupDays(days), text);
    }

    void unitLine_data()
    {
        QTest::addColumn<std::optional<QString>>("unit");
        QTest::addColumn<QString>("line");
        // A price per piece needs no remark, so "шт" gives the same empty line as a missing or
        // blank unit.
        QTest::newRow("pieces") << std::optional<QString>(QStringLiteral("шт")) << "";
        QTest::newRow("no unit") << std::optional<QString>() << "";
        QTest::newRow("blank unit") << std::optional<QString>(QStringLiteral(" ")) << "";
        QTest::newRow("a pack") << std::optional<QString>(QStringLiteral("уп")) << "за уп";
        QTest::newRow("kilograms") << std::optional<QString>(QStringLiteral("кг")) << "за кг";
    }
    void unitLine()
    {
        QFETCH(std::optional<QString>, unit);
        QFETCH(QString, line);
        QCOMPARE(product::unitLine(unit), line);
    }

    // Product lines first, then new variant lines (a repeated name is listed
    // once, with the product's values), then weight and dimensions.
    void characteristicsMergeVariantLines()
    {
        // "Цвет" is in both lists. The product's line wins whole and the values are not merged, so
        // "Синий" does not appear in the result.
        const Product p = productOf(R"({
          "specs": [{"name": "Материал", "values": ["Хлопок", "Лён"]}, {"name": "Цвет", "values": ["Красный"]}],
          "variant_specs": [{"name": "Цвет", "values": ["Красный", "Синий"]}, {"name": "Размер", "values": ["S", "M"]}],
          "weight_label": "0,7 кг", "dimensions_label": "34 × 10 × 7 см"})");
        QStringList lines;
        for (const SpecGroup &line : characteristics(p))
            lines << line.name + QStringLiteral(": ") + line.values.join(QStringLiteral(", "));
        // Comparing the complete list also fixes the order, with weight and dimensions last under
        // their own names.
        QCOMPARE(lines, (QStringList{"Материал: Хлопок, Лён", "Цвет: Красный", "Размер: S, M", "Вес: 0,7 кг",
                                     "Размеры: 34 × 10 × 7 см"}));
        // With no specs and no labels nothing is listed, not even weight or dimensions lines with
        // blank values.
        QVERIFY(characteristics(productOf("{}")).isEmpty());
    }

    void descriptionIsTrimmed_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        // Inside the raw string \n and \t are JSON escapes. The parser turns them into a real line
        // break and tab, and those are what gets trimmed.
        QTest::newRow("only spaces") << QByteArray(R"({"description": "   \n\t "})") << "";
        // A null description ends up as the same empty text as a blank one, so a caller has one
        // case to test for.
        QTest::newRow("none") << QByteArray(R"({"description": null})") << "";
        QTest::newRow("surrounding space") << QByteArray(R"({"description": "  Тёплый.\n"})") << "Тёплый.";
    }
    void descriptionIsTrimmed()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(description(Product::fromJson(Json::parse(json.toStdString()))), text);
    }

    void headingsAndNames()
    {
        // Zero questions gives an invitation to ask instead of a count. From there on the noun
        // follows the number: 2 вопроса, 5 вопросов.
        QCOMPARE(questionsSubtitle(0), QStringLiteral("Спросите первым — ответит магазин"));
        QCOMPARE(questionsSubtitle(2), QStringLiteral("2 вопроса"));
        QCOMPARE(questionsSubtitle(5), QStringLiteral("5 вопросов"));
        ProductCard card;
        // The count is taken from the card, and 21 again needs the singular form, "отзыв".
        card.reviewsCount = 21;
        QCOMPARE(reviewsSubtitle(card), QStringLiteral("21 отзыв"));
        // A missing name and a name made only of spaces both fall back to the general word for a
        // buyer.
        QCOMPARE(authorName(std::nullopt), QStringLiteral("Покупатель"));
        QCOMPARE(authorName(QStringLiteral("  ")), QStringLiteral("Покупатель"));
        QCOMPARE(authorName(QStringLiteral("Ольга")), QStringLiteral("Ольга"));
    }

    // A guest goes to sign-in and comes back to the product; a slug with a
    // slash stays one segment of the return path.
    void guestAsksThroughSignIn()
    {
        // The return path /p/kofe-1 travels as a query value, so its own slashes are written as
        // %2F.
        QCOMPARE(askSignInRoute(QStringLiteral("kofe-1")), QStringLiteral("/login?next=%2Fp%2Fkofe-1"));
        // The slug is encoded twice. First a/b becomes a%2Fb inside the path, then the whole path
        // is encoded and % turns into %25, which gives %252F. Decoding the query once yields
        // /p/a%2Fb, where the slug is still one segment.
        QCOMPARE(askSignInRoute(QStringLiteral("a/b")), QStringLiteral("/login?next=%2Fp%2Fa%252Fb"));
    }
};

// This main creates a QCoreApplication only, so the rules called from these slots must not need a
// running GUI application, even though a theme header is included.
QTEST_GUILESS_MAIN(ProductPageRulesTest)
#include "product_page_rules_test.moc"
