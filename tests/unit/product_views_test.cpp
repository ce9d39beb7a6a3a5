// The rules behind the product views: accent hashing, the tile grid, the cart
// button's choice, the price and discount badges, and what the studio draws.
#include "models/product_card.h"
#include "product_views/accent.h"
#include "product_views/add_to_cart_choice.h"
#include "product_views/product_card_list.h"
#include "product_views/product_grid.h"
#include "product_views/studio_qml.h"
#include "product_views/studio_stage.h"
#include "product_views/tiles_qml.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <cmath>
#include <QSignalSpy>
#include <QTest>

using namespace shop;

namespace {

// What a studio stage shows at a size.
QImage paintStage(StudioStage &stage, QSize size)
{
    // The stage is sized before it is asked for a picture of the same size, so the two agree.
    stage.setSize(size);
    return stage.snapshot(size);
}

// Builds the map that a JavaScript object becomes when QML passes it to C++; a key not listed here
// is truly missing from it.
QVariantMap jsCard(std::initializer_list<std::pair<const char *, QVariant>> fields)
{
    QVariantMap map;
    for (const auto &[key, value] : fields)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

} // namespace

// Most rules are plain functions checked from tables, and several are also called through Tiles or
// Studio, the objects QML uses, so that both ways give one answer. The card list is checked by the
// signals it sends, as those decide what a view rebuilds. The studio is checked by reading single
// pixels of its pictures.
class ProductViewsTest : public QObject {
    Q_OBJECT

private slots:
    void accentForSlug_data();
    void accentForSlug();

    void gridForWindowWidth_data();
    void gridForWindowWidth();
    void gridTilesOnWholePixels_data();
    void gridTilesOnWholePixels();

    void cartButtonChoice_data();
    void cartButtonChoice();
    void cartButtonReadsCardsFromQml_data();
    void cartButtonReadsCardsFromQml();
    void priceAndDiscountBadges_data();
    void priceAndDiscountBadges();

    void photoDecodeSizeStepsWithTheStage();
    void largePhotoOnlyWhereTheMediumIsTooSmall_data();
    void largePhotoOnlyWhereTheMediumIsTooSmall();
    void cardListChangesOnlyWhatDiffers_data();
    void cardListChangesOnlyWhatDiffers();
    void cardListPutsARemovedCardBack();

    void studioGroundKeepsRoundCorners();
    void studioStageDrawsOneFrame();
};

void ProductViewsTest::accentForSlug_data()
{
    // The accent is one of seven colours, chosen by the sum of the slug's UTF-16 code units modulo
    // 7. The slug alone decides, so a product keeps its colour wherever it is shown.
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QRgb>("accent");
    QTest::newRow("empty gives the first") << QString() << QRgb(0xFF6366F1);
    // "F" is 70 = 7 × 10: back to the first.
    QTest::newRow("sum a multiple of 7") << "F" << QRgb(0xFF6366F1);
    QTest::newRow("a: 97 mod 7 = 6") << "a" << QRgb(0xFFEC4899);
    // "b" is 98, a multiple of 7, so adding it to "a" leaves the remainder at 6 and the colour
    // unchanged.
    QTest::newRow("ab: 195 mod 7 = 6") << "ab" << QRgb(0xFFEC4899);
    QTest::newRow("abc: 294 mod 7 = 0") << "abc" << QRgb(0xFF6366F1);
    QTest::newRow("b: 98 mod 7 = 0") << "b" << QRgb(0xFF6366F1);
    QTest::newRow("c: 99 mod 7 = 1") << "c" << QRgb(0xFF0EA5E9);
    QTest::newRow("d: 100 mod 7 = 2") << "d" << QRgb(0xFFF43F5E);
    // 112 + 104 + 111 + 110 + 101 + 45 + 120 = 703, and 703 = 7 × 100 + 3. The hyphen counts like
    // the letters.
    QTest::newRow("phone-x: 703 mod 7 = 3") << "phone-x" << QRgb(0xFF10B981);
    // Cyrillic counts by UTF-16 code units: "ч" is 0x0447 = 1095, 1095 mod 7 = 3.
    QTest::newRow("cyrillic code units") << QStringLiteral("ч") << QRgb(0xFF10B981);
    // An emoji is two code units: 0xD83D + 0xDCE6 = 111 907, mod 7 = 5.
    QTest::newRow("surrogate pair") << QStringLiteral("📦") << QRgb(0xFF8B5CF6);
}

void ProductViewsTest::accentForSlug()
{
    QFETCH(QString, slug);
    // Compared as QRgb with the alpha included, so the colour also has to be opaque.
    QFETCH(QRgb, accent);
    QCOMPARE(accentFor(slug).rgba(), accent);
    // The QML face gives the same colour.
    Studio studio;
    QCOMPARE(studio.accentFor(slug).rgba(), accent);
}

void ProductViewsTest::gridForWindowWidth_data()
{
    // The rows stand on both sides of each change in the number of columns: 600, 900 and 1200
    // already belong to the wider layout, while 599, 899 and 1199 still have the narrower one.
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
    // (1280 − 32 − 48) / 5 = 240 for the square photo, plus 134 for the text part: 374.
    QTest::newRow("1280") << 1280.0 << 5 << 374.0;
    // 20 − 32 − 12 is below zero. The tile's width is held at 0, so only the 134 px of text remain
    // and the height does not go negative.
    QTest::newRow("narrower than the insets") << 20.0 << 2 << 134.0;
}

void ProductViewsTest::gridForWindowWidth()
{
    QFETCH(double, width);
    QFETCH(int, columns);
    QFETCH(double, tileHeight);
    const ProductGridLayout layout = productGrid(width);
    QCOMPARE(layout.columns, columns);
    QCOMPARE(layout.spacing, 12.0);
    QCOMPARE(layout.tileHeight, tileHeight);
    QCOMPARE(Tiles().productGrid(width), layout);
    // The rail is a 172 px photo plus the same text part.
    QCOMPARE(kRailHeight, 306.0);
}

void ProductViewsTest::gridTilesOnWholePixels_data()
{
    // The window's width chooses the number of columns, while the tiles are laid out in the grid's
    // own width, which can be much smaller when something stands beside the grid.
    QTest::addColumn<double>("windowWidth");
    QTest::addColumn<double>("gridWidth");
    QTest::newRow("1280, 1120 px grid (214.4 px tiles)") << 1280.0 << 1120.0;
    // (1248 − 48) / 5 = 240, a whole number, so here rounding has nothing to move.
    QTest::newRow("1280, 1248 px grid") << 1280.0 << 1248.0;
    // Four columns of (967.5 − 36) / 4 = 232.875 px, in a grid whose own width is not whole
    // either.
    QTest::newRow("1000, 967.5 px grid") << 1000.0 << 967.5;
    QTest::newRow("700, 668 px grid") << 700.0 << 668.0;
    // Two columns of (447 − 12) / 2 = 217.5 px: the exact width falls right between two pixels.
    QTest::newRow("480, 447 px grid") << 480.0 << 447.0;
}

// Every tile starts and ends on a whole pixel, the outer tiles are flush with
// the grid's edges, and no tile is more than a pixel off the exact width.
void ProductViewsTest::gridTilesOnWholePixels()
{
    QFETCH(double, windowWidth);
    QFETCH(double, gridWidth);
    const ProductGridLayout layout = productGrid(windowWidth);
    // The width a tile would have without rounding; for the 1120 px grid (1120 − 48) / 5 = 214.4.
    const double exact = (gridWidth - layout.spacing * (layout.columns - 1)) / layout.columns;
    QCOMPARE(layout.tileLeft(0, gridWidth), 0.0);
    for (int c = 0; c < layout.columns; ++c) {
        const double left = layout.tileLeft(c, gridWidth);
        // A tile ends one spacing before the next one starts, so tileLeft() must also accept the
        // column after the last. As edges and not widths are rounded, the errors do not add up
        // across a row.
        const double right = layout.tileLeft(c + 1, gridWidth) - layout.spacing;
        QCOMPARE(left, std::round(left));
        QCOMPARE(right, std::round(right));
        // Rounding can move each of the two edges by half a pixel, so a width may differ from the
        // exact one by 1 at most.
        QVERIFY2(std::abs((right - left) - exact) <= 1.0, qPrintable(QStringLiteral("column %1: %2 px for %3").arg(c).arg(right - left).arg(exact)));
    }
    // The last tile ends on the grid's edge, rounded as well: 967.5 gives 968.
    QCOMPARE(layout.tileLeft(layout.columns, gridWidth) - layout.spacing, std::round(gridWidth));
}

void ProductViewsTest::cartButtonChoice_data()
{
    // The first three columns describe a variant chosen on the product page, the next three the
    // card itself. "variantGiven" is separate from the id because a chosen variant may lack one,
    // which is not the same as no choice.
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

    // An invalid QVariant stands for "no id".
    const QVariant none;
    // On a tile (no variant chosen).
    QTest::newRow("several variants: choose, even if purchasable")
        << false << none << false << QVariant(11) << 3 << true << 0
        << int(CartButton::Choose) << "Выбрать" << QVariant(11);
    // The question of several variants comes before that of stock: the card cannot speak for all
    // its variants, so the button still leads to the choice.
    QTest::newRow("several variants, not purchasable: still choose")
        << false << none << false << QVariant(11) << 2 << false << 0
        << int(CartButton::Choose) << "Выбрать" << QVariant(11);
    // Purchasable alone is not enough: without an id there is nothing to put into the cart.
    QTest::newRow("purchasable without a default variant")
        << false << none << false << none << 1 << true << 0
        << int(CartButton::Unavailable) << "Нет в наличии" << none;
    // The button is disabled but still names variant 11.
    QTest::newRow("not purchasable")
        << false << none << false << QVariant(11) << 1 << false << 0
        << int(CartButton::Unavailable) << "Нет в наличии" << QVariant(11);
    QTest::newRow("not in the cart") << false << none << false << QVariant(11) << 1 << true << 0
                                     << int(CartButton::Add) << "В корзину" << QVariant(11);
    // A quantity above 0 turns the button into a stepper, which has no label.
    QTest::newRow("in the cart") << false << none << false << QVariant(11) << 1 << true << 2
                                 << int(CartButton::Stepper) << QString() << QVariant(11);
    // A count of 0 is not read as "nothing to sell"; only a count above 1 asks for a choice.
    QTest::newRow("no variant count: the card's own variant") << false << none << false << QVariant(11) << 0
                                                              << true << 0 << int(CartButton::Add)
                                                              << "В корзину" << QVariant(11);
    // On the product page, with a chosen variant.
    QTest::newRow("chosen variant of several, not in the cart")
        << true << QVariant(42) << true << QVariant(11) << 3 << true << 0
        << int(CartButton::Add) << "В корзину" << QVariant(42);
    // With a variant chosen, the card's count of 3 no longer matters, and the quantity is taken
    // for variant 42.
    QTest::newRow("chosen variant of several, in the cart")
        << true << QVariant(42) << true << QVariant(11) << 3 << true << 5
        << int(CartButton::Stepper) << QString() << QVariant(42);
    // The chosen variant's own stock decides, in both directions: here it overrules a purchasable
    // card, in the next row one that is not.
    QTest::newRow("chosen variant sold out, card purchasable")
        << true << QVariant(42) << false << QVariant(11) << 3 << true << 0
        << int(CartButton::Unavailable) << "Нет в наличии" << QVariant(42);
    QTest::newRow("chosen variant purchasable, card not")
        << true << QVariant(42) << true << QVariant(11) << 1 << false << 0
        << int(CartButton::Add) << "В корзину" << QVariant(42);
    // There is no falling back to the card's variant 11, which the customer did not choose. The
    // quantity of 3 does not bring up a stepper either, as the missing id is decided first.
    QTest::newRow("chosen variant without an id")
        << true << none << true << QVariant(11) << 1 << true << 3
        << int(CartButton::Unavailable) << "Нет в наличии" << none;
}

void ProductViewsTest::cartButtonChoice()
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

    // Only an invalid value becomes nullopt; a 0 would stay an id.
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
    // The rows hold plain ints, so they are widened to the 64-bit type of the ids. "No id" is
    // compared as an invalid QVariant.
    QCOMPARE(choice.variantIdValue(), actsOn.isValid() ? QVariant(actsOn.toLongLong()) : QVariant());
    // "Выбрать" is the one outlined button and always enabled; "Нет в наличии"
    // is the one disabled form.
    QCOMPARE(choice.outlined, kind == CartButton::Choose);
    // Unavailable is the only kind that cannot be pressed.
    QCOMPARE(choice.enabled, kind != CartButton::Unavailable);
    // The quantity matters only where it is shown, so the other kinds are not held to a value.
    if (kind == CartButton::Stepper)
        QCOMPARE(choice.quantity, quantity);
}

void ProductViewsTest::cartButtonReadsCardsFromQml_data()
{
    QTest::addColumn<QVariant>("card");
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("actsOn");

    // Wraps a real ProductCard in a QVariant, the form in which QML holds a card that came from
    // C++. The rows below add the other form, a plain JavaScript object.
    const auto parsed = [](const char *json) {
        return QVariant::fromValue(ProductCard::fromJson(Json::parse(json)));
    };
    QTest::newRow("card value, several variants")
        << parsed(R"({"id": 1, "slug": "kettle", "variant_id": 7, "variants_count": 3, "purchasable": true})")
        << QVariant() << 0 << int(CartButton::Choose) << QVariant(qint64(7));
    // The null id reads as absent, so the card is unavailable although it says purchasable.
    QTest::newRow("card value, null variant id")
        << parsed(R"({"id": 1, "slug": "kettle", "variant_id": null, "purchasable": true})")
        << QVariant() << 0 << int(CartButton::Unavailable) << QVariant();
    // The id and the flag arrive as text and still count as 7 and true; with 4 units in the cart
    // the result is a stepper.
    QTest::newRow("card value in the cart")
        << parsed(R"({"id": 1, "variant_id": "7", "purchasable": "1"})")
        << QVariant() << 4 << int(CartButton::Stepper) << QVariant(qint64(7));
    // A JS object as QML hands it over: keys missing mean their defaults.
    QTest::newRow("js object without a variant count")
        << QVariant(jsCard({{"id", 2}, {"variantId", 9}, {"purchasable", true}}))
        << QVariant() << 0 << int(CartButton::Add) << QVariant(qint64(9));
    // The chosen variant 33 wins over the card's own 9, and the count of 4 no longer asks for a
    // choice.
    QTest::newRow("js object, chosen variant in the cart")
        << QVariant(jsCard({{"id", 2}, {"variantId", 9}, {"variantsCount", 4}, {"purchasable", true}}))
        << QVariant(jsCard({{"id", 33}, {"purchasable", true}})) << 1 << int(CartButton::Stepper)
        << QVariant(qint64(33));
    // An empty object means that nothing was chosen yet, so the card decides: 4 variants, hence
    // the choice button. It is not treated as a chosen variant without an id, which would be
    // unavailable.
    QTest::newRow("empty js object as the variant counts as none")
        << QVariant(jsCard({{"variantId", 9}, {"variantsCount", 4}, {"purchasable", true}}))
        << QVariant(QVariantMap()) << 0 << int(CartButton::Choose) << QVariant(qint64(9));
    // fromValue(nullptr) makes a QVariant that is valid but null, so a test for isValid() alone
    // would take it for a card.
    QTest::newRow("null card") << QVariant::fromValue(nullptr) << QVariant() << 0
                               << int(CartButton::Unavailable) << QVariant();
}

void ProductViewsTest::cartButtonReadsCardsFromQml()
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
    // An invalid QVariant converts to 0, so the comparison above cannot tell a missing id from an
    // id of 0; this one does.
    QCOMPARE(choice.variantIdValue().isValid(), actsOn.isValid());
    // cartVariantId() has to name the same variant as the button, since one serves to look up the
    // quantity and the other acts on it.
    QCOMPARE(tiles.cartVariantId(card, variant).toLongLong(), actsOn.toLongLong());
}

void ProductViewsTest::priceAndDiscountBadges_data()
{
    // The two rules are independent: the old price is shown by comparing prices, while the badge
    // depends only on the discount it is given and does not work it out from them.
    QTest::addColumn<double>("price");
    QTest::addColumn<QVariant>("oldPrice");
    QTest::addColumn<bool>("showsOld");
    QTest::addColumn<QVariant>("discount");
    QTest::addColumn<QString>("badge");
    // The sign is U+2212, the true minus, not the hyphen of the keyboard.
    QTest::newRow("old above, 15 %") << 850.0 << QVariant(1000.0) << true << QVariant(15) << "\u221215%";
    // An equal old price is no saving, so neither the price nor a badge of 0 % is shown.
    QTest::newRow("old equal, 0 %") << 1000.0 << QVariant(1000.0) << false << QVariant(0) << "";
    // A negative discount gives no badge, so a price rise is never announced as a reduction.
    QTest::newRow("old below, negative") << 1000.0 << QVariant(900) << false << QVariant(-5) << "";
    QTest::newRow("none given") << 1000.0 << QVariant() << false << QVariant() << "";
    // A card's empty optional can reach QML as a null that is still a valid QVariant, and must
    // count as not given.
    QTest::newRow("nulls from a card value") << 1000.0 << QVariant::fromValue(nullptr) << false
                                             << QVariant::fromValue(nullptr) << "";
    // Any difference is enough for the old price, even one hundredth; the whole-number 100 and the
    // 64-bit 1 are accepted beside doubles.
    QTest::newRow("1 %, old a whisker above") << 99.99 << QVariant(100) << true << QVariant(qint64(1)) << "\u22121%";
}

void ProductViewsTest::priceAndDiscountBadges()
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

void ProductViewsTest::photoDecodeSizeStepsWithTheStage()
{
    // The stage's device pixels rounded up to a step: never much above the
    // drawn size (a rail's tile, 170 px, a grid's at 1280, 214 px).
    const QList<std::pair<double, int>> cases{{0, 192},    {170, 192},  {192, 192},   {193, 256},   {214, 256},
                                              {256, 256},  {257, 320},  {428, 512},   {600, 640},   {1200, 1280},
                                              {2048, 2048}, {5000, 2048}};
    // A size equal to a step keeps it, and one pixel more takes the next: 192 stays, 193 gives
    // 256. The ends are held: 0 still decodes at 192 and 5000 at no more than 2048. The steps are
    // not evenly spaced, as 257 goes to 320 but 428 to 512.
    for (const auto &[stage, side] : cases)
        QCOMPARE(photoDecodeSize(stage), side);
}

void ProductViewsTest::largePhotoOnlyWhereTheMediumIsTooSmall_data()
{
    QTest::addColumn<double>("stagePixels");
    QTest::addColumn<QString>("large");
    QTest::addColumn<QString>("drawn");
    const QString large = QStringLiteral("https://shop.example/1-large.jpg");
    QTest::newRow("a tile") << 214.0 << large << "medium";
    // The medium photo serves up to and including 600 device pixels; the next row shows the switch
    // at 601.
    QTest::newRow("as wide as the medium photo") << 600.0 << large << "medium";
    QTest::newRow("a page wider than it") << 601.0 << large << "large";
    // The size is in device pixels: 480 × 2 = 960, so a dense screen needs the large photo on a
    // page where a plain one would not.
    QTest::newRow("a 480 px page at twice the pixels") << 960.0 << large << "large";
    // Without a large photo the medium one is drawn however wide the stage is, rather than an
    // empty address.
    QTest::newRow("no large photo offered") << 1200.0 << QString() << "medium";
}

void ProductViewsTest::largePhotoOnlyWhereTheMediumIsTooSmall()
{
    QFETCH(double, stagePixels);
    QFETCH(QString, large);
    QFETCH(QString, drawn);
    const QString medium = QStringLiteral("https://shop.example/1-medium.jpg");
    QCOMPARE(photoForStage(medium, large, stagePixels), drawn == QLatin1String("large") ? large : medium);
}

namespace {

// Name and slug follow from the id, so two cards with the same id and price are equal, and a test
// can change the price alone.
ProductCard listed(qint64 id, double price = 100)
{
    ProductCard card;
    card.id = id;
    card.slug = QStringLiteral("p%1").arg(id);
    card.name = QStringLiteral("Товар %1").arg(id);
    card.price = price;
    return card;
}

QList<ProductCard> listed(std::initializer_list<qint64> ids)
{
    QList<ProductCard> cards;
    for (qint64 id : ids)
        cards << listed(id);
    return cards;
}

} // namespace

// The rows are compared with a list that already holds cards 1, 2 and 3. "changedRow" is −1 where
// no dataChanged is expected.
void ProductViewsTest::cardListChangesOnlyWhatDiffers_data()
{
    QTest::addColumn<QList<ProductCard>>("next");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("changedRow");
    QTest::addColumn<bool>("reset");
    QTest::newRow("the same cards") << listed({1, 2, 3}) << 0 << -1 << false;
    // The known cards lead the new list, so the two others are added at the end and the existing
    // delegates are left alone.
    QTest::newRow("a further page") << listed({1, 2, 3, 4, 5}) << 2 << -1 << false;
    QList<ProductCard> repriced = listed({1, 2, 3});
    repriced[1].price = 90;
    // Same ids in the same order with one card unequal: only row 1 is announced as changed.
    QTest::newRow("one card's price") << repriced << 0 << 1 << false;
    QTest::newRow("another order") << listed({3, 2, 1}) << 0 << -1 << true;
    // Dropping the last card through setCards() is a reset, not a row removal; removeProduct() is
    // the way that removes a single row.
    QTest::newRow("fewer cards") << listed({1, 2}) << 0 << -1 << true;
    // Longer than before, but the first ids differ, so it must not pass for a further page.
    QTest::newRow("a new first page") << listed({7, 8, 9, 10}) << 0 << -1 << true;
}

void ProductViewsTest::cardListChangesOnlyWhatDiffers()
{
    QFETCH(QList<ProductCard>, next);
    QFETCH(int, inserted);
    QFETCH(int, changedRow);
    QFETCH(bool, reset);
    ProductCardList list;
    // The tester listens to the model and fails the test when a signal and the model's state
    // disagree, such as a row count that does not match the announced insertion.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Filled before the spies are attached, so the signals of this first fill are not counted.
    list.setCards(listed({1, 2, 3}));
    QSignalSpy insertedRows(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);

    list.setCards(next);

    QCOMPARE(list.cards(), next);
    QCOMPARE(resets.size(), reset ? 1 : 0);
    // A whole page arrives in a single insertion, not one per card.
    QCOMPARE(insertedRows.size(), inserted > 0 ? 1 : 0);
    if (inserted > 0) {
        // Arguments 1 and 2 of rowsInserted are the first and last new row: two cards after three
        // give rows 3 and 4.
        QCOMPARE(insertedRows.first().at(1).toInt(), 3);
        QCOMPARE(insertedRows.first().at(2).toInt(), 3 + inserted - 1);
    }
    QCOMPARE(changed.size(), changedRow >= 0 ? 1 : 0);
    if (changedRow >= 0)
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), changedRow);
    // The delegate's one role reads the card itself.
    const QVariant first = list.data(list.index(0), list.roleNames().key("modelData"));
    QCOMPARE(first.value<ProductCard>().id, next.first().id);
}

void ProductViewsTest::cardListPutsARemovedCardBack()
{
    ProductCardList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.setCards(listed({1, 2, 3}));
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);

    // An id that is not listed returns −1 and sends no signal.
    QCOMPARE(list.removeProduct(99), -1);
    QCOMPARE(removed.size(), 0);
    // The returned row has to be kept: it is what insertAt() needs to put the card back in its old
    // place when the removal is undone.
    const int row = list.removeProduct(2);
    QCOMPARE(row, 1);
    QCOMPARE(list.cards(), listed({1, 3}));
    list.insertAt(row, listed(2));
    QCOMPARE(list.cards(), listed({1, 2, 3}));
    // A row past the end gives an invalid QVariant instead of failing.
    QVERIFY(!list.at(3).isValid());
    QCOMPARE(list.at(2).value<ProductCard>().id, 3);
}

void ProductViewsTest::studioGroundKeepsRoundCorners()
{
    StudioStage studio;
    // The corner's arc has its centre at (24, 24). Pixel (1, 1) lies about 32 px from it, outside
    // the radius, and so must be transparent.
    studio.setRadius(24);
    studio.setAccent(QColor::fromRgba(0xFFF43F5E));
    const QImage rounded = paintStage(studio, QSize(200, 200));
    QCOMPARE(qAlpha(rounded.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(rounded.pixel(100, 100)), 255);
    // The floor is darker than the lit top, and the accent tints the glow.
    const QColor top = rounded.pixelColor(100, 40);
    // Taken 4 px above the bottom edge, inside the floor strip and, at the middle of the width,
    // clear of the rounded corners.
    const QColor floor = rounded.pixelColor(100, 196);
    QVERIFY(top.lightness() > floor.lightness());
    // The accent has a red of 244 against a blue of 94, so a glow tinted by it shows more red than
    // blue.
    QVERIFY(rounded.pixelColor(100, 84).red() > rounded.pixelColor(100, 84).blue());

    // Under a photo that hides it all the stage draws nothing, and its
    // ground comes back when the photo goes.
    studio.setCovered(true);
    QCOMPARE(qAlpha(paintStage(studio, QSize(200, 200)).pixel(100, 100)), 0);
    studio.setCovered(false);
    // The whole picture must match the first one, so covering the stage does not change its
    // radius, accent or size.
    QCOMPARE(paintStage(studio, QSize(200, 200)), rounded);

    // The radius set above would leave pixel (0, 0) transparent, and the next checks read the very
    // corners.
    studio.setRadius(0);
    studio.setMini(true);
    const QImage mini = paintStage(studio, QSize(64, 64));
    QCOMPARE(qAlpha(mini.pixel(0, 0)), 255);
    // Corner to corner, from 0xFF1F2937 to 0xFF4B5563; no glow of the accent.
    QVERIFY(mini.pixelColor(0, 0).lightness() < mini.pixelColor(63, 63).lightness());
    // The red accent is still set from above. In both colours of the mini ground blue is the
    // stronger part, so more red here would mean that the glow was drawn.
    QVERIFY(mini.pixelColor(32, 32).red() <= mini.pixelColor(32, 32).blue());
}

void ProductViewsTest::studioStageDrawsOneFrame()
{
    // The picture is drawn from a look alone, without a stage item, which lets the test set the
    // corners, the emoji and the pixel density directly.
    StudioLook look;
    look.accent = QColor::fromRgba(0xFFF43F5E);
    look.radius = 15;
    look.bottomCorners = false;
    const QImage ground = renderStudio(QSizeF(200, 200), 1.0, look);
    QCOMPARE(ground.size(), QSize(200, 200));
    // Rounded on top only, as on top of a card.
    QCOMPARE(qAlpha(ground.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(ground.pixel(199, 0)), 0);
    QCOMPARE(qAlpha(ground.pixel(0, 199)), 255);
    QCOMPARE(qAlpha(ground.pixel(199, 199)), 255);
    // This stays on for the pictures that follow, so they differ from "ground" at the bottom
    // corners as well; the comparisons with it below keep away from those.
    look.bottomCorners = true;
    QCOMPARE(qAlpha(renderStudio(QSizeF(200, 200), 1.0, look).pixel(0, 199)), 0);

    // With an emoji: the glyph raised above the middle, a darker floor spot
    // under it; the edges keep the plain ground.
    look.emoji = QStringLiteral("🎧");
    const QImage staged = renderStudio(QSizeF(200, 200), 1.0, look);
    // The glyph's exact shape depends on the emoji font installed, so the test only counts
    // differing pixels in an 80 × 80 square above the middle and asks for more than a quarter of
    // them, 1600.
    int changed = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 60; x < 140; ++x)
            changed += staged.pixel(x, y) != ground.pixel(x, y);
    QVERIFY2(changed > 80 * 80 / 4, qPrintable(QString::number(changed)));
    // The floor strip is 0.075 × 200 = 15 px high. The spot's middle is at 185 × 1.72 / 2 + 7.5 =
    // 166.6, cut to row 166. A change to the floor's height or to the spot's place in the drawing
    // has to be repeated here.
    const int spotY = int((200 - 0.075 * 200) * 1.72 / 2 + 0.075 * 200 / 2);
    QVERIFY(staged.pixelColor(100, spotY).lightness() < ground.pixelColor(100, spotY).lightness());
    // The values are matched to StudioLook's fields by position, so reordering those fields would
    // change this look.
    const QImage plain = renderStudio(QSizeF(200, 200), 1.0, StudioLook{look.accent, {}, 0.4, 15, true});
    // Read 4 px from the left and from the top edge, midway along each, where neither the glyph,
    // the spot nor a rounded corner reaches.
    QCOMPARE(staged.pixel(4, 100), plain.pixel(4, 100));
    QCOMPARE(staged.pixel(100, 4), plain.pixel(100, 4));
    // Twice the pixels at twice the density, the same picture.
    const QImage sharp = renderStudio(QSizeF(200, 200), 2.0, look);
    // The density multiplies the pixels, not the layout: 200 × 2 = 400 per side. With the ratio
    // stored in the image it is still drawn 200 units wide.
    QCOMPARE(sharp.size(), QSize(400, 400));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
}

// Images, text and stage items are used here, so the test needs a GUI application and not just the
// core one.
QTEST_MAIN(ProductViewsTest)

#include "product_views_test.moc"
