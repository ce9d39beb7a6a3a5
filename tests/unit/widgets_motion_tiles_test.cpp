// The rules behind the motion views, the effects, the logo, the studio frames
// and the product tiles: accent hashing, the tile grid, the cart button's
// choice, the reveal stagger, the search query, and what the painters draw.
#include "models/product_card.h"
#include "widgets/accent.h"
#include "widgets/add_to_cart_choice.h"
#include "widgets/effect_painters.h"
#include "widgets/effects.h"
#include "widgets/motion.h"
#include "widgets/product_grid.h"
#include "widgets/shop_mark.h"
#include "widgets/studio_qml.h"
#include "widgets/studio_stage.h"
#include "widgets/tiles_qml.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

using namespace shop;

namespace {

// What a painted item draws at a size, on a transparent canvas.
QImage paintItem(QQuickPaintedItem &item, QSize size)
{
    // No window or scene graph drives the item here, so its size is set by hand before paint() is
    // called directly. The canvas has the same size, which makes item coordinates and image pixels
    // agree one to one.
    item.setSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without this fill the alpha checks in the tests
    // would read leftovers instead of what the item drew.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// Same call for items that hand out a finished image through snapshot() rather than drawing with a
// QPainter. Overload resolution picks the route from the item's type, so the tests read alike for
// both kinds.
QImage paintItem(TextureItem &item, QSize size)
{
    item.setSize(size);
    return item.snapshot(size);
}

// Counts pixels whose alpha is above zero, so a faint antialiased edge counts as much as a solid
// pixel. A result of 0 therefore means that nothing at all was drawn.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// Builds the QVariantMap that stands for a JavaScript object. Keys are read as Latin-1, and a key
// listed twice keeps its last value because insert() replaces.
QVariantMap jsCard(std::initializer_list<std::pair<const char *, QVariant>> fields)
{
    QVariantMap map;
    for (const auto &[key, value] : fields)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

} // namespace

// Qt Test calls the private slots by name through the meta-object. A slot ending in _data fills a
// table first, and its partner then runs once per row, so the two names must stay in step and the
// QFETCH names and types must match the columns.
class WidgetsMotionTilesTest : public QObject {
    Q_OBJECT

private slots:
    void accentForSlug_data();
    void accentForSlug();

    void gridForWindowWidth_data();
    void gridForWindowWidth();

    void cartButtonChoice_data();
    void cartButtonChoice();
    void cartButtonReadsCardsFromQml_data();
    void cartButtonReadsCardsFromQml();
    void priceAndDiscountBadges_data();
    void priceAndDiscountBadges();

    void revealStagger_data();
    void revealStagger();
    void searchQuery_data();
    void searchQuery();

    void meshBlobs();
    void ambientMotions_data();
    void ambientMotions();
    void shineSweep_data();
    void shineSweep();
    void noiseIsOnePatternStretched();

    void cubeColours_data();
    void cubeColours();
    void cubePaintsItsFaces();
    void studioGroundKeepsRoundCorners();
    void studioStageDrawsOneFrame();
};

void WidgetsMotionTilesTest::accentForSlug_data()
{
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QRgb>("accent");
    QTest::newRow("empty gives the first") << QString() << QRgb(0xFF6366F1);
    // "F" is 70 = 7 × 10: back to the first.
    QTest::newRow("sum a multiple of 7") << "F" << QRgb(0xFF6366F1);
    // "a" and "ab" share a colour because "b" is 98 = 14 × 7 and adds nothing to the remainder.
    // Different slugs may well collide; the rule promises only that one slug keeps one colour.
    QTest::newRow("a: 97 mod 7 = 6") << "a" << QRgb(0xFFEC4899);
    QTest::newRow("ab: 195 mod 7 = 6") << "ab" << QRgb(0xFFEC4899);
    QTest::newRow("abc: 294 mod 7 = 0") << "abc" << QRgb(0xFF6366F1);
    QTest::newRow("b: 98 mod 7 = 0") << "b" << QRgb(0xFF6366F1);
    QTest::newRow("c: 99 mod 7 = 1") << "c" << QRgb(0xFF0EA5E9);
    QTest::newRow("d: 100 mod 7 = 2") << "d" << QRgb(0xFFF43F5E);
    QTest::newRow("phone-x: 703 mod 7 = 3") << "phone-x" << QRgb(0xFF10B981);
    // Cyrillic counts by UTF-16 code units: "ч" is 0x0447 = 1095, 1095 mod 7 = 3.
    QTest::newRow("cyrillic code units") << QStringLiteral("ч") << QRgb(0xFF10B981);
    // An emoji is two code units: 0xD83D + 0xDCE6 = 111 907, mod 7 = 5.
    QTest::newRow("surrogate pair") << QStringLiteral("📦") << QRgb(0xFF8B5CF6);
}

// The accent is the palette entry at (sum of the slug's UTF-16 code units) mod 7. The unit
// matters: summing code points would turn the emoji row into 128 230 mod 7 = 4 instead of 5.
// Changing the hash, the palette order or its length recolours existing slugs.
void WidgetsMotionTilesTest::accentForSlug()
{
    QFETCH(QString, slug);
    QFETCH(QRgb, accent);
    QCOMPARE(accentFor(slug).rgba(), accent);
    // The QML face gives the same colour.
    Studio studio;
    QCOMPARE(studio.accentFor(slug).rgba(), accent);
}

// The rows sit in pairs on either side of 600, 900 and 1200, where the lower bound already belongs
// to the wider layout. Crossing a limit makes tiles shorter: 599 gives 555 / 2 + 134 = 411.5,
// while 600 gives 544 / 3 + 134, about 315.3.
void WidgetsMotionTilesTest::gridForWindowWidth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("tileHeight");
    // Tile height: (W − 32 − 12 × (columns − 1)) / columns + 134.
    QTest::newRow("480") << 480.0 << 2 << (480.0 - 32 - 12) / 2 + 134;
    QTest::newRow("599") << 599.0 << 2 << (599.0 - 32 - 12) / 2 + 134;
    QTest::newRow("600") << 600.0 << 3 << (600.0 - 32 - 24) / 3 + 134;
    QTest::newRow("899") << 899.0 << 3 << (899.0 - 32 - 24) / 3 + 134;
    QTest::newRow("900") << 900.0 << 4 << (900.0 - 32 - 36) / 4 + 134;
    QTest::newRow("1199") << 1199.0 << 4 << (1199.0 - 32 - 36) / 4 + 134;
    QTest::newRow("1200") << 1200.0 << 5 << (1200.0 - 32 - 48) / 5 + 134;
    // Written as a plain number to check the formula itself: 1280 − 32 − 48 = 1200, a fifth of
    // that is 240, and 240 + 134 = 374.
    QTest::newRow("1280") << 1280.0 << 5 << 374.0;
    // The formula alone would give (20 − 32 − 12) / 2 = −12 for the photo side. It is held at
    // zero, so only the 134 px text part remains and the height can't shrink below it.
    QTest::newRow("narrower than the insets") << 20.0 << 2 << 134.0;
}

void WidgetsMotionTilesTest::gridForWindowWidth()
{
    QFETCH(double, width);
    QFETCH(int, columns);
    QFETCH(double, tileHeight);
    // The free function holds the rule, and the Tiles object that QML talks to must return an
    // equal layout. QCOMPARE compares doubles with a relative tolerance, so the thirds in the
    // three-column rows need no rounding.
    const ProductGridLayout layout = productGrid(width);
    QCOMPARE(layout.columns, columns);
    QCOMPARE(layout.spacing, 12.0);
    QCOMPARE(layout.tileHeight, tileHeight);
    QCOMPARE(Tiles().productGrid(width), layout);
    // The rail is a 172 px photo plus the same text part.
    QCOMPARE(kRailHeight, 306.0);
}

// The rows fix the order of the decisions. A chosen variant is judged by its own id and
// purchasable flag; without one, more than one variant means Choose before stock or cart are
// looked at. Then a missing id or an unpurchasable item gives Unavailable, and only after that
// does the quantity pick between Stepper and Add.
void WidgetsMotionTilesTest::cartButtonChoice_data()
{
    QTest::addColumn<bool>("variantGiven");
    QTest::addColumn<QVariant>("variantId");
    QTest::addColumn<bool>("variantPurchasable");
    QTest::addColumn<QVariant>("cardVariantId");
    QTest::addColumn<int>("variantsCount");
    QTest::addColumn<bool>("cardPurchasable");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariant>("actsOn");

    // An invalid QVariant stands for "no id" in the id columns, which keeps it apart from an id of
    // 0.
    const QVariant none;
    // On a tile (no variant chosen).
    QTest::newRow("several variants: choose, even if purchasable")
        << false << none << false << QVariant(11) << 3 << true << 0
        << int(CartButton::Choose) << "Выбрать" << QVariant(11);
    QTest::newRow("several variants, not purchasable: still choose")
        << false << none << false << QVariant(11) << 2 << false << 0
        << int(CartButton::Choose) << "Выбрать" << QVariant(11);
    QTest::newRow("purchasable without a default variant")
        << false << none << false << none << 1 << true << 0
        << int(CartButton::Unavailable) << "Нет в наличии" << none;
    // An unavailable button still reports the variant it refers to. Losing the id here would
    // change what the caller sees, even though nothing can be added.
    QTest::newRow("not purchasable")
        << false << none << false << QVariant(11) << 1 << false << 0
        << int(CartButton::Unavailable) << "Нет в наличии" << QVariant(11);
    QTest::newRow("not in the cart") << false << none << false << QVariant(11) << 1 << true << 0
                                     << int(CartButton::Add) << "В корзину" << QVariant(11);
    QTest::newRow("in the cart") << false << none << false << QVariant(11) << 1 << true << 2
                                 << int(CartButton::Stepper) << QString() << QVariant(11);
    // A count of 0 is not "several", so a card that came without the number still gets a working
    // button for its default variant.
    QTest::newRow("no variant count: the card's own variant") << false << none << false << QVariant(11) << 0
                                                              << true << 0 << int(CartButton::Add)
                                                              << "В корзину" << QVariant(11);
    // On the product page, with a chosen variant.
    QTest::newRow("chosen variant of several, not in the cart")
        << true << QVariant(42) << true << QVariant(11) << 3 << true << 0
        << int(CartButton::Add) << "В корзину" << QVariant(42);
    // The card has three variants, yet this is no longer Choose: the choice has been made, and the
    // count is ignored from then on. The id is the chosen 42, not the card's 11.
    QTest::newRow("chosen variant of several, in the cart")
        << true << QVariant(42) << true << QVariant(11) << 3 << true << 5
        << int(CartButton::Stepper) << QString() << QVariant(42);
    QTest::newRow("chosen variant sold out, card purchasable")
        << true << QVariant(42) << false << QVariant(11) << 3 << true << 0
        << int(CartButton::Unavailable) << "Нет в наличии" << QVariant(42);
    // The mirror of the row before: the card's flag has no say in either direction once a variant
    // is chosen.
    QTest::newRow("chosen variant purchasable, card not")
        << true << QVariant(42) << true << QVariant(11) << 1 << false << 0
        << int(CartButton::Add) << "В корзину" << QVariant(42);
    // The missing id wins over a quantity of 3, so no stepper appears. The choice doesn't fall
    // back to the card's variant 11 either, which would put a different variant in the cart from
    // the one on screen.
    QTest::newRow("chosen variant without an id")
        << true << none << true << QVariant(11) << 1 << true << 3
        << int(CartButton::Unavailable) << "Нет в наличии" << none;
}

void WidgetsMotionTilesTest::cartButtonChoice()
{
    QFETCH(bool, variantGiven);
    QFETCH(QVariant, variantId);
    QFETCH(bool, variantPurchasable);
    QFETCH(QVariant, cardVariantId);
    QFETCH(int, variantsCount);
    QFETCH(bool, cardPurchasable);
    QFETCH(int, quantity);
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(QVariant, actsOn);

    // Turns a table cell into the optional the input struct wants. Validity is tested, not the
    // number, so an id of 0 would still count as given.
    auto optional = [](const QVariant &v) {
        return v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
    };
    CartButtonInput in;
    in.variantGiven = variantGiven;
    in.variantId = optional(variantId);
    in.variantPurchasable = variantPurchasable;
    in.cardVariantId = optional(cardVariantId);
    in.variantsCount = variantsCount;
    in.cardPurchasable = cardPurchasable;
    in.quantity = quantity;

    const CartButtonChoice choice = chooseCartButton(in);
    QCOMPARE(int(choice.kind), kind);
    QCOMPARE(choice.label, label);
    // The table holds plain int literals while the choice gives a 64-bit id, so the cell is
    // converted first and both sides have the same type. An invalid cell stays invalid and demands
    // that the choice has no id.
    QCOMPARE(choice.variantIdValue(), actsOn.isValid() ? QVariant(actsOn.toLongLong()) : QVariant());
    // "Выбрать" is the one outlined button and always enabled; "Нет в наличии"
    // is the one disabled form.
    QCOMPARE(choice.outlined, kind == CartButton::Choose);
    QCOMPARE(choice.enabled, kind != CartButton::Unavailable);
    // The quantity is checked for the stepper alone; this test leaves its value open for the other
    // kinds.
    if (kind == CartButton::Stepper)
        QCOMPARE(choice.quantity, quantity);
}

// The same decisions, reached through the variants that QML passes: a card may be a ProductCard
// value, a map made from a script object, or null. These rows check the unpacking, so they cover
// only a few outcomes.
void WidgetsMotionTilesTest::cartButtonReadsCardsFromQml_data()
{
    QTest::addColumn<QVariant>("card");
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("actsOn");

    // Goes through the real JSON reader, so these rows also depend on how the card turns nulls,
    // absent keys and numbers in strings into fields.
    const auto parsed = [](const char *json) {
        return QVariant::fromValue(ProductCard::fromJson(Json::parse(json)));
    };
    QTest::newRow("card value, several variants")
        << parsed(R"({"id": 1, "slug": "kettle", "variant_id": 7, "variants_count": 3, "purchasable": true})")
        << QVariant() << 0 << int(CartButton::Choose) << QVariant(qint64(7));
    QTest::newRow("card value, null variant id")
        << parsed(R"({"id": 1, "slug": "kettle", "variant_id": null, "purchasable": true})")
        << QVariant() << 0 << int(CartButton::Unavailable) << QVariant();
    // The id and the flag arrive as the strings "7" and "1" and must still read as 7 and true. The
    // absent variants_count must not lead to Choose.
    QTest::newRow("card value in the cart")
        << parsed(R"({"id": 1, "variant_id": "7", "purchasable": "1"})")
        << QVariant() << 4 << int(CartButton::Stepper) << QVariant(qint64(7));
    // A JS object as QML hands it over: keys missing mean their defaults.
    QTest::newRow("js object without a variant count")
        << QVariant(jsCard({{"id", 2}, {"variantId", 9}, {"purchasable", true}}))
        << QVariant() << 0 << int(CartButton::Add) << QVariant(qint64(9));
    // Both maps carry an id, and the variant's 33 must win over the card's 9. The card's count of
    // 4 no longer matters.
    QTest::newRow("js object, chosen variant in the cart")
        << QVariant(jsCard({{"id", 2}, {"variantId", 9}, {"variantsCount", 4}, {"purchasable", true}}))
        << QVariant(jsCard({{"id", 33}, {"purchasable", true}})) << 1 << int(CartButton::Stepper)
        << QVariant(qint64(33));
    // If an empty map were taken for a chosen variant, it would be one without an id and the
    // button would turn Unavailable. It has to be treated like no variant, so the card's count of
    // 4 leads to Choose.
    QTest::newRow("empty js object as the variant counts as none")
        << QVariant(jsCard({{"variantId", 9}, {"variantsCount", 4}, {"purchasable", true}}))
        << QVariant(QVariantMap()) << 0 << int(CartButton::Choose) << QVariant(qint64(9));
    // This QVariant is valid although it holds a null pointer, so an isValid() check alone would
    // not catch it.
    QTest::newRow("null card") << QVariant::fromValue(nullptr) << QVariant() << 0
                               << int(CartButton::Unavailable) << QVariant();
}

void WidgetsMotionTilesTest::cartButtonReadsCardsFromQml()
{
    QFETCH(QVariant, card);
    QFETCH(QVariant, variant);
    QFETCH(int, quantity);
    QFETCH(int, kind);
    QFETCH(QVariant, actsOn);
    Tiles tiles;
    const CartButtonChoice choice = tiles.cartButton(card, variant, quantity);
    QCOMPARE(int(choice.kind), kind);
    QCOMPARE(choice.variantIdValue().toLongLong(), actsOn.toLongLong());
    // toLongLong() returns 0 for an invalid variant, so the number alone can't tell "no id" from
    // id 0. Comparing validity closes that gap.
    QCOMPARE(choice.variantIdValue().isValid(), actsOn.isValid());
    // cartVariantId() answers the same question without a quantity and has to agree with the
    // button, otherwise the quantity could be looked up for a different variant from the one the
    // button changes. "No id" reads as 0 on both sides.
    QCOMPARE(tiles.cartVariantId(card, variant).toLongLong(), actsOn.toLongLong());
}

// Two separate rules share the table: the old price shows only when it is strictly above the
// price, and the badge only when the discount is above zero. The badge takes its number as given
// and doesn't work it out from the prices.
void WidgetsMotionTilesTest::priceAndDiscountBadges_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<QVariant>("oldPrice");
    QTest::addColumn<bool>("showsOld");
    QTest::addColumn<QVariant>("discount");
    QTest::addColumn<QString>("badge");
    QTest::newRow("old above, 15 %") << 850.0 << QVariant(1000.0) << true << QVariant(15) << "\u221215%";
    QTest::newRow("old equal, 0 %") << 1000.0 << QVariant(1000.0) << false << QVariant(0) << "";
    QTest::newRow("old below, negative") << 1000.0 << QVariant(900) << false << QVariant(-5) << "";
    QTest::newRow("none given") << 1000.0 << QVariant() << false << QVariant() << "";
    // A valid variant around a null pointer is a different thing from the invalid one in the row
    // above, and both must read as "no value" rather than as 0.
    QTest::newRow("nulls from a card value") << 1000.0 << QVariant::fromValue(nullptr) << false
                                             << QVariant::fromValue(nullptr) << "";
    // A gap of 0.01 is enough, so the comparison must not round or use a tolerance. The int and
    // 64-bit cells also show that the number type doesn't matter.
    QTest::newRow("1 %, old a whisker above") << 99.99 << QVariant(100) << true << QVariant(qint64(1)) << "\u22121%";
}

void WidgetsMotionTilesTest::priceAndDiscountBadges()
{
    QFETCH(double, price);
    QFETCH(QVariant, oldPrice);
    QFETCH(bool, showsOld);
    QFETCH(QVariant, discount);
    QFETCH(QString, badge);
    Tiles tiles;
    QCOMPARE(tiles.showsOldPrice(price, oldPrice), showsOld);
    QCOMPARE(tiles.discountText(discount), badge);
}

// The delay is 45 ms times the index held within 0 to 8. Index 20 thus waits 8 × 45 = 360 ms, not
// 900, which keeps the end of a long list from appearing late.
void WidgetsMotionTilesTest::revealStagger_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("delay");
    QTest::newRow("first at once") << 0 << 0;
    QTest::newRow("second after 45 ms") << 1 << 45;
    QTest::newRow("ninth after 360 ms") << 8 << 360;
    QTest::newRow("tenth with the ninth") << 9 << 360;
    QTest::newRow("index 20 like index 8") << 20 << 360;
    QTest::newRow("negative like the first") << -3 << 0;
}

void WidgetsMotionTilesTest::revealStagger()
{
    QFETCH(int, index);
    QFETCH(int, delay);
    const RevealTiming timing = revealTiming(index);
    QCOMPARE(timing.delayMs, delay);
    QCOMPARE(timing.settleMs, 380);
    // The total counts the wait and the settling together, so it runs from 380 ms for the first
    // item to 740 ms from the ninth on.
    QCOMPARE(timing.totalMs(), 380 + delay);
}

// An invalid QVariant in the second column means that no search is to be made, which is different
// from searching for an empty string.
void WidgetsMotionTilesTest::searchQuery_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("query");
    QTest::newRow("spaces around are dropped") << "  чайник " << QVariant(QStringLiteral("чайник"));
    QTest::newRow("inner spaces stay") << "\tчайник  электрический\n" << QVariant(QStringLiteral("чайник  электрический"));
    QTest::newRow("blank closes without searching") << " \t\n " << QVariant();
    QTest::newRow("empty") << "" << QVariant();
}

void WidgetsMotionTilesTest::searchQuery()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, query);
    // The qualifier is needed: inside this class the plain name finds the test slot of the same
    // name first, and that hides the free function.
    const auto result = shop::searchQuery(typed);
    QCOMPARE(result.has_value(), query.isValid());
    // Reading an empty optional is undefined, so the text is compared only when there is one. The
    // line above has already checked that its presence is right.
    if (result)
        QCOMPARE(*result, query.toString());
}

void WidgetsMotionTilesTest::meshBlobs()
{
    // A tall, narrow size keeps the two sides apart: centres scale with width and height
    // separately, while the radius follows the long side, the L of the notes below, here 800.
    const QSizeF size(96, 800);
    // At t = 0 the first blob is centred at (0.92 W, 0.35 H) with radius 0.42 L.
    const MeshBlob first = meshBlob(0, 0, size);
    QCOMPARE(first.centre.x(), 0.92 * 96);
    QVERIFY(qFuzzyCompare(first.centre.y(), 0.35 * 800));
    QVERIFY(qFuzzyCompare(first.radius, 0.42 * 800));
    QCOMPARE(first.colour.rgb(), QColor::fromRgba(0xFF2563EB).rgb());
    // Alpha is 0.25 × 255 = 63.75, rounded to 64. The third blob below has index 2, so its factor
    // is 1 − 0.36 = 0.64 and its alpha 40.8, rounded to 41.
    QCOMPARE(first.colour.alpha(), qRound(0.25 * 255));
    // The later blobs are fainter: (1 − 0.18 i) × 0.25.
    const MeshBlob third = meshBlob(2, 0, size);
    QCOMPARE(third.colour.rgb(), QColor::fromRgba(0xFF0EA5E9).rgb());
    QCOMPARE(third.colour.alpha(), qRound(0.64 * 0.25 * 255));
    // A quarter of the way the first blob's radius peaks at 0.5 L.
    QVERIFY(qFuzzyCompare(meshBlob(0, 0.25, size).radius, 0.5 * 800));
    // The blobs breathe with whole cycles of the clock, and the later ones
    // start out of phase with the first.
    QVERIFY(std::abs(meshBlob(1, 1, size).radius - meshBlob(1, 0, size).radius) < 1e-9);
    QVERIFY(std::abs(meshBlob(1, 0, size).centre.x() - first.centre.x()) > 10);

    // The painter adds the blobs onto its base: over dark slate every pixel
    // near the first blob's centre is lighter than the base.
    MeshPainter painter;
    painter.setBase(QColor::fromRgba(0xFF0F172A));
    const QImage image = paintItem(painter, QSize(96, 800));
    // The first blob's centre, (0.92 × 96, 0.35 × 800) = (88.32, 280), cut to whole pixels. Blue
    // is compared with 0x2A, the blue of the base.
    const QColor centre = image.pixelColor(88, 280);
    QVERIFY(centre.blue() > 0x2A);
    // The far corner shows that the base fills the whole item and leaves no transparent rim.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
}

// The streak crosses early in the period and then rests: it is half way at a sixth and already
// gone at a half. At progress 0 and 1 it lies wholly outside the face, so not a single pixel may
// be touched.
void WidgetsMotionTilesTest::shineSweep_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("progress");
    QTest::addColumn<bool>("visible");
    QTest::newRow("start: streak left of the face") << 0.0 << 0.0 << false;
    QTest::newRow("a sixth: crossing the middle") << 1.0 / 6 << 0.5 << true;
    QTest::newRow("half: gone past the right edge") << 0.5 << 1.0 << false;
    QTest::newRow("end of the period") << 0.99 << 1.0 << false;
}

void WidgetsMotionTilesTest::shineSweep()
{
    QFETCH(double, t);
    QFETCH(double, progress);
    QFETCH(bool, visible);
    // qFuzzyCompare is relative and useless against 0, which the first row expects. Adding 1 to
    // both sides moves the comparison away from zero.
    QVERIFY(qFuzzyCompare(shineProgress(t) + 1, progress + 1));
    ShinePainter painter;
    painter.setT(t);
    const QImage image = paintItem(painter, QSize(200, 52));
    QCOMPARE(opaquePixels(image) > 0, visible);
    if (visible) {
        // Clipped to the 14 px corners.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
}

void WidgetsMotionTilesTest::noiseIsOnePatternStretched()
{
    const QList<QPointF> &points = noisePoints();
    QCOMPARE(points.size(), 2600);
    // Compares addresses, not contents: a second call must return the very same list. The
    // reference taken above also relies on the list outliving the call.
    QCOMPARE(&noisePoints(), &points); // made once and shared
    for (const QPointF &p : points) {
        // The range is half open, so a point scaled by the width or height stays inside the item.
        QVERIFY(p.x() >= 0 && p.x() < 1);
        QVERIFY(p.y() >= 0 && p.y() < 1);
    }
    // Spread over the square, not bunched in a corner.
    int left = 0, top = 0;
    for (const QPointF &p : points) {
        left += p.x() < 0.5;
        top += p.y() < 0.5;
    }
    // An even spread puts about 1300 of the 2600 points in each half. For random points the
    // standard deviation is √2600 / 2, about 25, so a margin of 200 fails only on a real bias.
    QVERIFY(left > 1100 && left < 1500);
    QVERIFY(top > 1100 && top < 1500);

    // Two sizes show the same dots, each at its point scaled to the size.
    NoisePainter small, large;
    // The two sizes differ in shape as well as scale, 5:2 against 3:2, so x and y must be
    // stretched independently for the dots to land where the check looks.
    const QImage a = paintItem(small, QSize(300, 120));
    const QImage b = paintItem(large, QSize(900, 600));
    // A dot within a pixel of where its point falls.
    auto dotNear = [](const QImage &image, QPointF at) {
        int alpha = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q(int(at.x()) + dx, int(at.y()) + dy);
                if (image.rect().contains(q))
                    alpha = std::max(alpha, qAlpha(image.pixel(q)));
            }
        return alpha > 0;
    };
    for (int i = 0; i < 50; ++i) {
        const QPointF p = points[i];
        QVERIFY(dotNear(a, QPointF(p.x() * 300, p.y() * 120)));
        QVERIFY(dotNear(b, QPointF(p.x() * 900, p.y() * 600)));
    }
    // White dots only, and far from covering the area.
    QColor dot(0, 0, 0, 0);
    // Picks the most opaque pixel of the dot. The image stores colours multiplied by alpha, so a
    // faint edge pixel loses precision when converted back; that is also why the limit below is
    // 250 and not 255.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = b.pixelColor(int(points[0].x() * 900) + dx, int(points[0].y() * 600) + dy);
            if (c.alpha() > dot.alpha())
                dot = c;
        }
    QVERIFY(dot.alpha() > 0);
    QVERIFY(dot.red() >= 250 && dot.green() >= 250 && dot.blue() >= 250);
    // A tenth of the area is 54 000 pixels, or about 20 for each of the 2600 dots.
    QVERIFY(opaquePixels(b) < 900 * 600 / 10);
}

void WidgetsMotionTilesTest::cubeColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("topShift");
    QTest::addColumn<QRgb>("outline");
    QTest::newRow("on light") << false << 0.12 << QRgb(0xFFFFFFFF);
    QTest::newRow("on dark") << true << 0.25 << QRgb(0xFF0F172A);
}

// The left face is the logo colour itself, and the other two are shifted from it in HSL lightness.
// The logo's lightness is about 0.48, so the right face lands near 0.36 and the top near 0.60 on
// light and 0.73 on dark.
void WidgetsMotionTilesTest::cubeColours()
{
    QFETCH(bool, dark);
    QFETCH(double, topShift);
    QFETCH(QRgb, outline);
    const QColor logo = QColor::fromRgba(0xFF1145E5);
    QCOMPARE(cubeFaceColor(CubeFace::Left, dark).rgba(), logo.rgba());
    const auto lightness = [](const QColor &c) { return c.toHsl().lightnessF(); };
    // One step of an 8-bit channel is about 0.004, so a tolerance of 0.01 absorbs the rounding of
    // the colour without hiding a wrong shift.
    QVERIFY(std::abs(lightness(cubeFaceColor(CubeFace::Right, dark)) - (lightness(logo) - 0.12)) < 0.01);
    QVERIFY(std::abs(lightness(cubeFaceColor(CubeFace::Top, dark)) - (lightness(logo) + topShift)) < 0.01);
    // Same hue throughout: only the lightness moves.
    QCOMPARE(cubeFaceColor(CubeFace::Top, dark).toHsl().hslHue(), logo.toHsl().hslHue());
    QCOMPARE(cubeOutlineColor(dark).rgba(), outline);
}

void WidgetsMotionTilesTest::cubePaintsItsFaces()
{
    const QSizeF square(162, 162);
    // The corner order is part of the contract: the top face starts at the apex and has the cube's
    // centre at index 2, and the right face has the bottom tip at index 3. The 162 px square
    // leaves a 1 px margin, so the tips lie at 1 and 161.
    const QPolygonF top = cubeFace(CubeFace::Top, square);
    QCOMPARE(top.first(), QPointF(81, 1));
    QCOMPARE(top[2], QPointF(81, 81));
    QCOMPARE(cubeFace(CubeFace::Right, square)[3], QPointF(81, 161));

    CubePainter painter;
    // One painter serves both themes, so this also shows that setDark() takes effect on an item
    // that has already been painted.
    for (bool dark : {false, true}) {
        painter.setDark(dark);
        const QImage image = paintItem(painter, QSize(162, 162));
        // Inside each face, away from the outlines: the face's colour.
        QCOMPARE(image.pixelColor(40, 100).rgb(), cubeFaceColor(CubeFace::Left, dark).rgb());
        QCOMPARE(image.pixelColor(122, 100).rgb(), cubeFaceColor(CubeFace::Right, dark).rgb());
        QCOMPARE(image.pixelColor(81, 41).rgb(), cubeFaceColor(CubeFace::Top, dark).rgb());
        // On the edge between left and right faces: the outline.
        QCOMPARE(image.pixelColor(81, 120).rgb(), cubeOutlineColor(dark).rgb());
        // Outside the cube: nothing.
        QCOMPARE(image.pixelColor(3, 3).alpha(), 0);
    }
}

void WidgetsMotionTilesTest::studioGroundKeepsRoundCorners()
{
    StudioStage studio;
    studio.setRadius(24);
    studio.setAccent(QColor::fromRgba(0xFFF43F5E));
    const QImage rounded = paintItem(studio, QSize(200, 200));
    // Pixel (1, 1) is about 32 px from the corner circle's centre at (24, 24), well beyond the
    // radius of 24, so it must stay empty.
    QCOMPARE(qAlpha(rounded.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(rounded.pixel(100, 100)), 255);
    // The floor is darker than the lit top, and the accent tints the glow.
    const QColor top = rounded.pixelColor(100, 40);
    const QColor floor = rounded.pixelColor(100, 196);
    QVERIFY(top.lightness() > floor.lightness());
    // The accent has far more red (0xF4) than blue (0x5E), so red above blue at this point can be
    // put down to the glow.
    QVERIFY(rounded.pixelColor(100, 84).red() > rounded.pixelColor(100, 84).blue());

    studio.setRadius(0);
    // The accent set earlier is left in place on purpose of the last check: the mini form has to
    // ignore it.
    studio.setMini(true);
    const QImage mini = paintItem(studio, QSize(64, 64));
    QCOMPARE(qAlpha(mini.pixel(0, 0)), 255);
    // Corner to corner, from 0xFF1F2937 to 0xFF4B5563; no glow of the accent.
    QVERIFY(mini.pixelColor(0, 0).lightness() < mini.pixelColor(63, 63).lightness());
    // Both ends of the mini gradient have less red than blue, so a blend of them does too. Red
    // above blue would mean that the accent leaked in.
    QVERIFY(mini.pixelColor(32, 32).red() <= mini.pixelColor(32, 32).blue());
}

void WidgetsMotionTilesTest::studioStageDrawsOneFrame()
{
    StudioLook look;
    look.accent = QColor::fromRgba(0xFFF43F5E);
    look.radius = 15;
    // Kept off for the first image only. The ground made here is later compared with the staged
    // one inside the frame, where the corners play no part.
    look.bottomCorners = false;
    const QImage ground = renderStudio(QSizeF(200, 200), 1.0, look);
    QCOMPARE(ground.size(), QSize(200, 200));
    // Rounded on top only, as on top of a card.
    QCOMPARE(qAlpha(ground.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(ground.pixel(199, 0)), 0);
    QCOMPARE(qAlpha(ground.pixel(0, 199)), 255);
    QCOMPARE(qAlpha(ground.pixel(199, 199)), 255);
    look.bottomCorners = true;
    QCOMPARE(qAlpha(renderStudio(QSizeF(200, 200), 1.0, look).pixel(0, 199)), 0);

    // With an emoji: the glyph raised above the middle, a darker floor spot
    // under it; the edges keep the plain ground.
    look.emoji = QStringLiteral("🎧");
    const QImage staged = renderStudio(QSizeF(200, 200), 1.0, look);
    int changed = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 60; x < 140; ++x)
            changed += staged.pixel(x, y) != ground.pixel(x, y);
    // The window is 80 × 80 around (100, 80), above the middle at 100. At least a quarter of its
    // 6400 pixels must differ, and the message prints the count on failure.
    QVERIFY2(changed > 80 * 80 / 4, qPrintable(QString::number(changed)));
    // The spot is 0.075 × 200 = 15 px high, leaving 185 px free. It starts at 1.72 / 2 = 86 % of
    // that, 159.1, and half its height more gives 166.6, cut to row 166.
    const int spotY = int((200 - 0.075 * 200) * 1.72 / 2 + 0.075 * 200 / 2);
    QVERIFY(staged.pixelColor(100, spotY).lightness() < ground.pixelColor(100, spotY).lightness());
    // A fresh image is needed because the earlier ground had square bottom corners. The fields are
    // given by position, so reordering StudioLook would change what this line means.
    const QImage plain = renderStudio(QSizeF(200, 200), 1.0, StudioLook{look.accent, {}, 0.4, 15, true});
    QCOMPARE(staged.pixel(4, 100), plain.pixel(4, 100));
    QCOMPARE(staged.pixel(100, 4), plain.pixel(100, 4));
    // Twice the pixels at twice the density, the same picture.
    const QImage sharp = renderStudio(QSizeF(200, 200), 2.0, look);
    QCOMPARE(sharp.size(), QSize(400, 400));
    // 400 pixels at a ratio of 2 still measure 200 logical units, so the picture keeps its size
    // when drawn.
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
}

void WidgetsMotionTilesTest::ambientMotions_data()
{
    QTest::addColumn<double>("ms");
    QTest::addColumn<double>("lift");
    QTest::addColumn<double>("mesh");
    // The quotients in the mesh column are not wrapped, so the rows hold only while two half
    // periods are shorter than the mesh period. Keep that in mind when changing either constant.
    const double half = kFloatHalfPeriodMs;
    QTest::newRow("start") << 0.0 << 0.0 << 0.0;
    QTest::newRow("quarter: half way up") << half / 2 << 0.5 << half / 2 / kMeshPeriodMs;
    QTest::newRow("top") << half << 1.0 << half / kMeshPeriodMs;
    QTest::newRow("half way down") << 1.5 * half << 0.5 << 1.5 * half / kMeshPeriodMs;
    QTest::newRow("back down, drift goes on") << 2 * half << 0.0 << 2 * half / kMeshPeriodMs;
    // A full period gives phase 0, not 1. The lift has no round value at that moment, so the cell
    // takes the function's own result and the row is about the phase.
    QTest::newRow("one drift later") << double(kMeshPeriodMs) << floatLift(kMeshPeriodMs) << 0.0;
}

void WidgetsMotionTilesTest::ambientMotions()
{
    QFETCH(double, ms);
    QFETCH(double, lift);
    QFETCH(double, mesh);
    QVERIFY2(std::abs(floatLift(ms) - lift) < 1e-3, qPrintable(QString::number(floatLift(ms))));
    QVERIFY(std::abs(meshPhase(ms) - mesh) < 1e-9);
    // Eased: slow at the ends, fastest in the middle of the way up.
    const double half = kFloatHalfPeriodMs;
    // A straight line would give exactly 0.1 here, 0.1 for the middle tenth and 0.9 near the top.
    // Being below, above and above those values is what shows the easing.
    QVERIFY(floatLift(0.1 * half) < 0.1);
    QVERIFY(floatLift(0.55 * half) - floatLift(0.45 * half) > 0.1);
    QVERIFY(floatLift(0.9 * half) > 0.9);
}

// Supplies main(), which creates the Qt application object before the slots run; drawing the emoji
// as text needs one. The generated include after it is required because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_MAIN(WidgetsMotionTilesTest)

#include "widgets_motion_tiles_test.moc"
