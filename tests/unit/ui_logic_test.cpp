// The rules behind the shared views: brand tables, the headline style, the
// icon set, toast timing and lookup, the stepper's limits and the rating text.
#include "core/palette.h"
#include "ui/brand/fonts.h"
#include "ui/brand/formatting.h"
#include "ui/brand/icon_set.h"
#include "ui/brand/site_icon.h"
#include "ui/brand/theme.h"
#include "ui/controls/stepper_rules.h"
#include "ui/effects/corner_caps.h"
#include "ui/effects/effects.h"
#include "ui/effects/shadow_painter.h"
#include "ui/feedback/toast.h"
#include "ui/layout/focus_follower.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <QFontInfo>
#include <QGuiApplication>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

using namespace shop;

// Checks the shared views' helper functions and small item classes by calling them directly,
// without loading any QML. Qt Test finds the private slots through the meta-object, runs them in
// declaration order, and calls a slot named X_data first to fill the rows that X then fetches one
// at a time. A new check therefore needs its slot declared here, and a table only reaches the test
// whose name it shares. Most expected values are written out as literals, so changing a colour,
// duration or limit means changing its row too. No slot sets up shared fixtures; each builds the
// hosts, painters and images it needs.
class UiLogicTest : public QObject {
    Q_OBJECT

private slots:
    void statusColors_data();
    void statusColors();
    void bannerGradient_data();
    void bannerGradient();
    void glowShadows();
    void displayStyle_data();
    void displayStyle();
    void primaryGradientEnd();
    void contrast_data();
    void contrast();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
    void revealFocused_data();
    void revealFocused();
    void barsOverAView_data();
    void barsOverAView();
    void fontsLoadWithFallbacks();
    void tagTones_data();
    void tagTones();

    void iconMapping_data();
    void iconMapping();
    void everyIconIsBundledAndDraws();
    void iconTint();

    void toastTones_data();
    void toastTones();
    void toastTiming();
    void toastReplaceRestartsTimer();
    void toastLookupAndIds();

    void stepperLimits_data();
    void stepperLimits();
    void ratingText_data();
    void ratingText();
    void shadowStaysInsideItsCanvas();
    void cornerCapsCoverOnlyTheCorners_data();
    void cornerCapsCoverOnlyTheCorners();
    void shadowPatchMatchesWholeShadow_data();
    void shadowPatchMatchesWholeShadow();
    void blurTapsReadTheGaussianExactly_data();
    void blurTapsReadTheGaussianExactly();
    void blurDownscale_data();
    void blurDownscale();
};

void UiLogicTest::statusColors_data()
{
    QTest::addColumn<QString>("name");
    // Colours travel as QRgb, so the comparison covers alpha as well as red, green and blue.
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<QRgb>("tint");
    QTest::newRow("amber") << "amber" << QRgb(0xFFD97706) << QRgb(0xFFFFFBEB);
    QTest::newRow("indigo") << "indigo" << QRgb(0xFF4F46E5) << QRgb(0xFFEEF2FF);
    QTest::newRow("sky") << "sky" << QRgb(0xFF0284C7) << QRgb(0xFFF0F9FF);
    QTest::newRow("emerald") << "emerald" << QRgb(0xFF059669) << QRgb(0xFFECFDF5);
    QTest::newRow("rose") << "rose" << QRgb(0xFFE11D48) << QRgb(0xFFFFF1F2);
    QTest::newRow("orange") << "orange" << QRgb(0xFFEA580C) << QRgb(0xFFFFF7ED);
    // Colour and tint fall back separately: slate has its own colour, yet its tint is the same
    // F3F4F6 that unknown names get.
    QTest::newRow("slate has no tint of its own") << "slate" << QRgb(0xFF475569) << QRgb(0xFFF3F4F6);
    QTest::newRow("unknown") << "purple" << QRgb(0xFF4B5563) << QRgb(0xFFF3F4F6);
    QTest::newRow("missing") << QString() << QRgb(0xFF4B5563) << QRgb(0xFFF3F4F6);
    // Lookup is exact, so a capital letter is enough to turn amber into the grey fallback.
    QTest::newRow("case matters") << "Amber" << QRgb(0xFF4B5563) << QRgb(0xFFF3F4F6);
}

void UiLogicTest::statusColors()
{
    QFETCH(QString, name);
    QFETCH(QRgb, color);
    QFETCH(QRgb, tint);
    QCOMPARE(BrandTables::statusColor(name).rgba(), color);
    QCOMPARE(BrandTables::statusTint(name).rgba(), tint);
}

void UiLogicTest::bannerGradient_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("start");
    QTest::addColumn<QRgb>("end");
    QTest::newRow("rose") << "rose" << QRgb(0xFFF43F5E) << QRgb(0xFFBE123C);
    QTest::newRow("dark") << "dark" << QRgb(0xFF1F2937) << QRgb(0xFF030712);
    QTest::newRow("emerald") << "emerald" << QRgb(0xFF10B981) << QRgb(0xFF047857);
    QTest::newRow("amber") << "amber" << QRgb(0xFFF59E0B) << QRgb(0xFFB45309);
    QTest::newRow("sky") << "sky" << QRgb(0xFF0EA5E9) << QRgb(0xFF0369A1);
    QTest::newRow("indigo is the default") << "indigo" << QRgb(0xFF4F46E5) << QRgb(0xFF5B21B6);
    // Banner themes and status names are separate tables: slate is known to the status lookup
    // above but gets the default gradient here.
    QTest::newRow("a status name is no banner theme") << "slate" << QRgb(0xFF4F46E5) << QRgb(0xFF5B21B6);
    QTest::newRow("missing") << QString() << QRgb(0xFF4F46E5) << QRgb(0xFF5B21B6);
}

void UiLogicTest::bannerGradient()
{
    QFETCH(QString, name);
    QFETCH(QRgb, start);
    QFETCH(QRgb, end);
    const auto colours = BrandTables::bannerGradient(name);
    QCOMPARE(colours.first.rgba(), start);
    QCOMPARE(colours.second.rgba(), end);
    // The same lookup through the object QML uses must yield a two-element list in start, end
    // order; checking the size first keeps the index below within bounds.
    const QVariantList fromQml = Brand().bannerGradient(name);
    QCOMPARE(fromQml.size(), 2);
    QCOMPARE(fromQml[1].value<QColor>().rgba(), end);
}

// Checks both layers of the glow, index 0 being the tight one and index 1 the wide one, then the
// weaker variant and the form handed to QML.
void UiLogicTest::glowShadows()
{
    const auto standard = BrandTables::glow();
    // rgb() leaves the alpha out, so this compares only the hue; the opacity is checked on its own
    // next.
    QCOMPARE(standard[0].color.rgb(), QColor::fromRgba(Palette::primary).rgb());
    QCOMPARE(standard[0].color.alpha(), 64); // 25 %
    QCOMPARE(standard[0].offset, QPointF(0, 1));
    QCOMPARE(standard[0].blur, 2.0);
    // Opacity becomes an 8-bit alpha: 0.55 × 255 = 140.25 gives 140, and 0.25 × 255 = 63.75 gives
    // 64.
    QCOMPARE(standard[1].color.alpha(), 140); // 55 %
    QCOMPARE(standard[1].offset, QPointF(0, 8));
    QCOMPARE(standard[1].blur, 20.0);
    QCOMPARE(standard[1].spread, -10.0);
    // The search field's weaker glow changes only the wide shadow.
    const auto weak = BrandTables::glow(0.25);
    QCOMPARE(weak[0], standard[0]);
    QCOMPARE(weak[1].color.alpha(), 64);
    const QVariantList fromQml = Brand().glow(0.25);
    QCOMPARE(fromQml.size(), 2);
    // QML receives each layer as a map, so the key name is part of the contract: a renamed key
    // would read as 0 here instead of -10.
    QCOMPARE(fromQml[1].toMap().value("spread").toDouble(), -10.0);
}

void UiLogicTest::displayStyle_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("spacing");
    QTest::newRow("28") << 28.0 << -0.8;
    // The step in letter spacing lies above 23.5 and at or below 24, with 24 itself already on the
    // large side.
    QTest::newRow("24 is large") << 24.0 << -0.8;
    QTest::newRow("23.5 is small") << 23.5 << -0.3;
    QTest::newRow("16") << 16.0 << -0.3;
}

void UiLogicTest::displayStyle()
{
    QFETCH(double, size);
    QFETCH(double, spacing);
    QCOMPARE(displayLetterSpacing(size), spacing);
    // The font handed to QML must agree with the free function checked above, so both are tested
    // with the same row.
    const QFont font = Theme().display(size);
    // QFont keeps spacing in 1/64 px steps.
    QVERIFY(qAbs(font.letterSpacing() - spacing) <= 1.0 / 64);
    QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(font.weight(), QFont::Bold);
    // Only the first family is compared, because that is the one text is set in when it has the
    // glyph; the later ones are fallbacks.
    QCOMPARE(font.families().first(), fontFamilies().first());
    // Line height is rounded to whole pixels: 28 × 1.15 = 32.2 gives 32, while 24 × 1.15 = 27.6
    // gives 28.
    QCOMPARE(Theme().lineHeight(size, displayLineHeight), int(std::lround(size * 1.15)));
}

void UiLogicTest::primaryGradientEnd()
{
    // The low end of the gradient is the primary colour with the same hue and 0.08 less HSL
    // lightness. The small tolerance leaves room for colour components being stored as rounded
    // integers.
    const QColor low = Theme().primaryLow();
    const QColor primary = QColor::fromRgba(Palette::primary);
    QCOMPARE(low.hslHue(), primary.hslHue());
    QVERIFY(qAbs(primary.lightnessF() - low.lightnessF() - 0.08) < 0.005);
    // Lightness is clamped at the ends of the scale.
    QCOMPARE(shiftLightness(QColor(Qt::black), -0.2).rgb(), QColor(Qt::black).rgb());
    // Adding 0.3 to white's lightness of 1.0 would give 1.3; the clamp keeps it at 1.0, so white
    // stays white.
    QCOMPARE(shiftLightness(QColor(Qt::white), 0.3).rgb(), QColor(Qt::white).rgb());
}

// The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance. Black against white gives
// 1.05 / 0.05 = 21, and pure red, with luminance 0.2126, gives 1.05 / 0.2626, or about 4.0.
void UiLogicTest::contrast_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // Reference values of the sRGB luminance formula.
    QTest::newRow("black-white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // QColor built from a plain RGB number ignores the alpha byte and is opaque, so six hex digits
    // are enough in these rows.
    QTest::newRow("same") << QColor(0x2563EB) << QColor(0x2563EB) << 1.0;
    QTest::newRow("grey-767676-white") << QColor(0x767676) << QColor(Qt::white) << 4.54;
    QTest::newRow("order-does-not-matter") << QColor(Qt::white) << QColor(0x767676) << 4.54;
    QTest::newRow("red-white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    // The old ring: brand blue at 55 % over white, on white.
    QTest::newRow("faded-ring") << QColor(0x87A9F4) << QColor(Qt::white) << 2.33;
}

void UiLogicTest::contrast()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The tolerance of 0.05 matches expected values written to two decimals; on failure the
    // computed ratio is printed.
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.05, qPrintable(QString::number(contrastRatio(a, b))));
}

// The ring touches two colours, the ground around the control and the control's own face, and has
// to be visible against both.
void UiLogicTest::focusRingStandsOut_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("ring");
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QTest::newRow("white-on-page") << QColor::fromRgba(Palette::background) << white << black;
    // White would stand out on the blue face but vanish on the white ground, where its ratio is 1,
    // so black has to win.
    QTest::newRow("blue-button") << white << QColor::fromRgba(Palette::primary) << black;
    QTest::newRow("blue-gradient-end") << white << shiftLightness(QColor::fromRgba(Palette::primary), -0.08) << black;
    QTest::newRow("grey-chip") << white << QColor::fromRgba(Palette::paleGrey) << black;
    QTest::newRow("dark-rail") << QColor::fromRgba(Palette::slate) << QColor(0x1E293B) << white;
    // Ground and face may be the same colour; the choice then depends on that one colour.
    QTest::newRow("toast") << QColor::fromRgba(Palette::slate) << QColor::fromRgba(Palette::slate) << white;
}

void UiLogicTest::focusRingStandsOut()
{
    QFETCH(QColor, ground);
    QFETCH(QColor, face);
    QFETCH(QColor, ring);
    const QColor chosen = focusRingColor(ground, face);
    QCOMPARE(chosen.rgb(), ring.rgb());
    // These two checks do not depend on the expected colour in the table: whatever ring a row
    // names, it must reach a ratio of 3 against both neighbours.
    QVERIFY(contrastRatio(chosen, ground) >= 3.0);
    QVERIFY(contrastRatio(chosen, face) >= 3.0);
    QCOMPARE(Theme().focusColor(ground, face).rgb(), chosen.rgb());
}

void UiLogicTest::revealFocused_data()
{
    // A view 500 tall over content 0..2000, at offset 300 (showing 300..800),
    // margin 16.
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("itemStart");
    QTest::addColumn<double>("itemSize");
    QTest::addColumn<double>("expected");
    QTest::newRow("in-sight-stays") << 300.0 << 400.0 << 100.0 << 300.0;
    // The item with its margins fills the view exactly, 316 - 16 = 300 and 316 + 468 + 16 = 800,
    // so both limits count as in sight.
    QTest::newRow("touching-margin-stays") << 300.0 << 316.0 << 468.0 << 300.0;
    // An item below is brought up just far enough for its end and margin to fit: 900 + 100 + 16 -
    // 500 = 516.
    QTest::newRow("below-to-end") << 300.0 << 900.0 << 100.0 << 516.0;
    QTest::newRow("partly-below-to-end") << 300.0 << 750.0 << 100.0 << 366.0;
    // An item above is aligned by its start, less the margin: 100 - 16 = 84.
    QTest::newRow("above-to-start") << 300.0 << 100.0 << 50.0 << 84.0;
    QTest::newRow("partly-above-to-start") << 300.0 << 280.0 << 50.0 << 264.0;
    // An item of 700 cannot fit into 500, so its start wins over its end: 1000 - 16 = 984.
    QTest::newRow("larger-than-view-shows-start") << 300.0 << 1000.0 << 700.0 << 984.0;
    QTest::newRow("first-item-clamped-to-top") << 300.0 << 4.0 << 40.0 << 0.0;
    // Unclamped this would be 1990 + 10 + 16 - 500 = 1516, past the last valid offset of 1500. The
    // first item has the same problem at the top, where 4 - 16 = -12 becomes 0.
    QTest::newRow("last-item-clamped-to-end") << 300.0 << 1990.0 << 10.0 << 1500.0;
}

void UiLogicTest::revealFocused()
{
    QFETCH(double, offset);
    QFETCH(double, itemStart);
    QFETCH(double, itemSize);
    QFETCH(double, expected);
    // The last argument is the greatest offset, content length less view length: 2000 - 500 =
    // 1500.
    QCOMPARE(revealOffset(offset, 500, itemStart, itemSize, 16, 0, 1500), expected);
}

// A rectangle counts as a bar only when it spans the view's width, touches the top or bottom edge
// from inside and leaves part of the view free. The rows break these conditions in turn and expect
// a cover of 0.
void UiLogicTest::barsOverAView_data()
{
    // A view 480 x 860; what is drawn over it, in its coordinates.
    QTest::addColumn<QList<QRectF>>("above");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::newRow("nothing") << QList<QRectF>{} << 0.0 << 0.0;
    QTest::newRow("glass-bar") << QList<QRectF>{{0, 0, 480, 64}} << 64.0 << 0.0;
    QTest::newRow("bar-and-buy-bar") << QList<QRectF>{{0, 0, 480, 64}, {0, 780, 480, 80}} << 64.0 << 80.0;
    // The island ends at 844 and is narrower than the view, so it adds nothing; the strip from 844
    // to 860 reaches the bottom edge and gives 16.
    QTest::newRow("island-off-the-edge-and-a-strip-on-it") << QList<QRectF>{{16, 770, 448, 74}, {0, 844, 480, 16}} << 0.0 << 16.0;
    // Bars at the same edge overlap rather than stack, so the larger height counts, not the sum of
    // 164.
    QTest::newRow("taller-of-two-bars") << QList<QRectF>{{0, 0, 480, 64}, {0, 0, 480, 100}} << 100.0 << 0.0;
    // A layer over the full 860 touches both edges; counting it as a bar would leave no visible
    // area to scroll an item into.
    QTest::newRow("whole-page-layer") << QList<QRectF>{{0, 0, 480, 860}} << 0.0 << 0.0;
    QTest::newRow("button-in-a-corner") << QList<QRectF>{{420, 0, 60, 60}, {400, 790, 80, 70}} << 0.0 << 0.0;
    QTest::newRow("strip-off-the-edge") << QList<QRectF>{{0, 64, 480, 56}} << 0.0 << 0.0;
    // This bar spans -64 to 0: it meets the top edge but covers nothing inside the view.
    QTest::newRow("bar-above-the-view") << QList<QRectF>{{0, -64, 480, 64}} << 0.0 << 0.0;
    QTest::newRow("empty-holder") << QList<QRectF>{{0, 0, 480, 0}} << 0.0 << 0.0;
}

void UiLogicTest::barsOverAView()
{
    QFETCH(QList<QRectF>, above);
    QFETCH(double, top);
    QFETCH(double, bottom);
    const ViewCover cover = coverOf(QSizeF(480, 860), above);
    QCOMPARE(cover.top, top);
    QCOMPARE(cover.bottom, bottom);
}

void UiLogicTest::fontsLoadWithFallbacks()
{
    QVERIFY(loadFonts());
    QVERIFY(loadFonts()); // a second call is harmless
    const QStringList families = fontFamilies();
    QCOMPARE(families.size(), 3);
    QCOMPARE(families[1], QStringLiteral("Inter"));
    QCOMPARE(families[2], QStringLiteral("Noto Color Emoji"));
    // Loading must also make the whole family list the application's default font, so text without
    // a font of its own gets the same fallbacks.
    QCOMPARE(QGuiApplication::font().families(), families);
    // The bundled family really resolves, in every weight the theme uses.
    for (int weight : {400, 500, 600, 700}) {
        // QFontInfo reports the font that was actually matched, not the one requested, so a family
        // that failed to load shows up here as a substitute.
        const QFontInfo info(textFont(15, weight));
        QCOMPARE(info.family(), families.first());
    }
}

void UiLogicTest::tagTones_data()
{
    // Tones are plain integers here, as the Brand methods accept them, which makes it possible to
    // pass a number outside the enum.
    QTest::addColumn<int>("tone");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QRgb>("foreground");
    QTest::newRow("neutral") << int(TagTone::Neutral) << QRgb(0xFFF3F4F6) << QRgb(0xFF4B5563);
    QTest::newRow("brand") << int(TagTone::Brand) << QRgb(0xFFEFF6FF) << QRgb(0xFF1D4ED8);
    QTest::newRow("success") << int(TagTone::Success) << QRgb(0xFFECFDF5) << QRgb(0xFF059669);
    QTest::newRow("danger") << int(TagTone::Danger) << QRgb(0xFFFEF2F2) << QRgb(0xFFDC2626);
    // This background is translucent white, alpha 26 of 255 or about 10 %, so the dark surface
    // below shows through.
    QTest::newRow("on dark") << int(TagTone::OnDark) << qRgba(255, 255, 255, 26) << QRgb(0xFFFFFFFF);
    QTest::newRow("out of range is neutral") << 17 << QRgb(0xFFF3F4F6) << QRgb(0xFF4B5563);
}

void UiLogicTest::tagTones()
{
    QFETCH(int, tone);
    QFETCH(QRgb, background);
    QFETCH(QRgb, foreground);
    Brand brand;
    QCOMPARE(brand.tagBackground(tone).rgba(), background);
    QCOMPARE(brand.tagForeground(tone).rgba(), foreground);
}

void UiLogicTest::iconMapping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("drawing");
    QTest::newRow("outline") << "cart" << "outline/shopping-cart";
    QTest::newRow("solid heart") << "heart-solid" << "solid/heart";
    QTest::newRow("solid star") << "star-solid" << "solid/star";
    QTest::newRow("close") << "close" << "outline/x-mark";
    QTest::newRow("eye-off") << "eye-off" << "outline/eye-slash";
    QTest::newRow("unknown") << "rocket-ship" << QString();
    QTest::newRow("empty") << QString() << QString();
    // Names are matched against the set and not joined into a path, so one with path parts is
    // simply unknown.
    QTest::newRow("path tricks") << "../heart" << QString();
}

void UiLogicTest::iconMapping()
{
    QFETCH(QString, name);
    QFETCH(QString, drawing);
    QCOMPARE(IconSet::drawing(name), drawing);
    // The path must be empty exactly when the drawing is, so callers may test either one for an
    // unknown name.
    QCOMPARE(IconSet::resourcePath(name).isEmpty(), drawing.isEmpty());
    if (drawing.isEmpty())
        QVERIFY(SiteIcon::render(name, QSize(24, 24), Qt::black).isNull());
}

void UiLogicTest::everyIconIsBundledAndDraws()
{
    // Every name the screens use, plus the names the shop sends for its
    // feature cards, must be in the set.
    const QStringList used{"arrow-up", "badge-check", "bag", "bell", "cart", "chat", "check", "check-circle",
                           "chevron-down", "chevron-right", "clock", "close", "cube", "external", "eye",
                           "eye-off", "filter", "grid", "heart", "heart-solid", "home", "info", "logout",
                           "mail", "minus", "pencil", "pin", "plus", "search", "shield", "star", "star-solid",
                           "trash", "truck", "user", "user-plus", "warning"};
    const QStringList names = IconSet::names();
    // The check goes one way: the set may hold more names than the screens use, but not fewer.
    for (const QString &name : used)
        QVERIFY2(names.contains(name), qPrintable(name));
    // A QSet drops repeats, so equal sizes mean no name is listed twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString &name : names) {
        QVERIFY2(QFile::exists(IconSet::resourcePath(name)), qPrintable(name));
        const QImage image = SiteIcon::render(name, QSize(24, 24), Qt::black);
        QVERIFY2(!image.isNull(), qPrintable(name));
        // A drawing can load and still come out blank, which a null check would miss. Counting
        // pixels with any alpha, and asking for more than 10 of the 576, catches that.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(inked > 10, qPrintable(name));
    }
}

void UiLogicTest::iconTint()
{
    const QColor rose = QColor::fromRgba(0xFFF43F5E);
    const QImage image = SiteIcon::render(QStringLiteral("heart-solid"), QSize(48, 48), rose);
    // The filled heart's centre is fully covered and takes exactly the tint.
    const QRgb centre = image.pixel(24, 24);
    // Full alpha comes first because only then must the pixel equal the tint exactly; at a partly
    // covered edge, rounding could shift the colour.
    QCOMPARE(qAlpha(centre), 255);
    QCOMPARE(QColor(centre).rgb(), rose.rgb());
    // The corners stay transparent.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void UiLogicTest::toastTones_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QRgb>("accent");
    QTest::newRow("success") << int(ToastTone::Success) << "check-circle" << QRgb(0xFF2563EB);
    QTest::newRow("error") << int(ToastTone::Error) << "warning" << QRgb(0xFFF87171);
    QTest::newRow("info") << int(ToastTone::Info) << "info" << QRgb(0xFFFFFFFF);
}

void UiLogicTest::toastTones()
{
    QFETCH(int, tone);
    QFETCH(QString, icon);
    QFETCH(QRgb, accent);
    ToastMessage message;
    // The table stores the tone as an int, so it is cast back to the enum before use.
    message.tone = ToastTone::Tone(tone);
    QCOMPARE(message.icon(), icon);
    QCOMPARE(message.accentColor().rgba(), accent);
    // The icon name must exist in the icon set, otherwise the toast would ask for a drawing that
    // renders as a null image.
    QVERIFY(IconSet::drawing(icon).size() > 0);
}

// Walks one host through plain, actionable and label-only toasts, then lets one expire. The order
// matters, because the signal count accumulates over the calls.
void UiLogicTest::toastTiming()
{
    QCOMPARE(toastAutoHideMs(false), 3000);
    QCOMPARE(toastAutoHideMs(true), 4000);

    ToastHostBase host;
    // The engine is needed only to make a callable value: a toast gets the longer time when its
    // label comes with a function.
    QJSEngine js;
    QSignalSpy changes(&host, &ToastHostBase::currentChanged);
    showToast(&host, QStringLiteral("Сохранено"), ToastTone::Success);
    QCOMPARE(host.pendingHideMs(), 3000);
    showToast(&host, QStringLiteral("Товар в корзине"), ToastTone::Success, QStringLiteral("Перейти"),
              js.evaluate(QStringLiteral("(function() {})")));
    QCOMPARE(host.pendingHideMs(), 4000);
    // A label without a callable action is no action.
    showToast(&host, QStringLiteral("Ошибка"), ToastTone::Error, QStringLiteral("Перейти"));
    QCOMPARE(host.pendingHideMs(), 3000);
    // Replacing a visible toast announces itself once per call, without a separate signal for the
    // one that goes away.
    QCOMPARE(changes.count(), 3);

    // The scale shortens the real wait, 3000 × 0.01 = 30 ms, and is set before the toast whose
    // timer it should affect.
    host.setTimeScale(0.01); // 30 ms
    showToast(&host, QStringLiteral("Сохранено"), ToastTone::Success);
    QVERIFY(host.showing());
    // Polls until the toast is gone and fails after a second, so a slow machine does not break the
    // test the way a fixed wait could.
    QTRY_VERIFY_WITH_TIMEOUT(!host.showing(), 1000);
    QCOMPARE(host.pendingHideMs(), 0);
    const int before = changes.count();
    host.hide(); // nothing shown: nothing happens
    QCOMPARE(changes.count(), before);
}

// Had the second toast kept the first one's timer, it would vanish at 150 ms. The check at about
// 200 ms passes only if the timer restarted, which moves the end to about 250 ms.
void UiLogicTest::toastReplaceRestartsTimer()
{
    ToastHostBase host;
    host.setTimeScale(0.05); // 150 ms
    const int first = showToast(&host, QStringLiteral("Первый"), ToastTone::Success);
    QTest::qWait(100);
    const int second = showToast(&host, QStringLiteral("Второй"), ToastTone::Success);
    // Ids are consecutive, so nothing else may show a toast between these two calls.
    QCOMPARE(second, first + 1);
    QCOMPARE(host.current().id, second);
    QTest::qWait(100); // 200 ms after the first, 100 ms after the second
    QVERIFY(host.showing());
    QCOMPARE(host.current().text, QStringLiteral("Второй"));
    QTRY_VERIFY_WITH_TIMEOUT(!host.showing(), 1000);
}

// The tree is shell > page > pageHost > button, with beside directly under page and alone under
// nothing. Parents are declared before their children because locals are destroyed in reverse
// order: each child leaves its parent before the parent goes.
void UiLogicTest::toastLookupAndIds()
{
    ToastHostBase shell;
    QQuickItem page(&shell);
    ToastHostBase pageHost(&page);
    QQuickItem button(&pageHost);
    QQuickItem beside(&page);
    QQuickItem alone;
    // The search climbs the parent chain and stops at the first host: the button finds pageHost,
    // while its neighbour outside that host reaches the shell. A host finds itself.
    QCOMPARE(ToastHostBase::maybeOf(&button), &pageHost);
    QCOMPARE(ToastHostBase::maybeOf(&beside), &shell);
    QCOMPARE(ToastHostBase::maybeOf(&shell), &shell);
    QCOMPARE(ToastHostBase::maybeOf(&alone), nullptr);
    QCOMPARE(ToastHostBase::maybeOf(nullptr), nullptr);

    // The id counter advances with or without a host.
    Toast center;
    // nextId only looks at the counter without using up a number: the very next toast gets this
    // same id, even though it has no host to appear on.
    const int next = center.nextId();
    QCOMPARE(showToast(&alone, QStringLiteral("Сохранено"), ToastTone::Success), next);
    QCOMPARE(showToast(&button, QStringLiteral("Сохранено"), ToastTone::Success), next + 1);
    QCOMPARE(center.nextId(), next + 2);
    QVERIFY(pageHost.showing());
    // A toast goes to the nearest host alone and is not repeated on the outer one.
    QVERIFY(!shell.showing());
    // Being newest is shared between hosts: the later toast on the shell takes it away from
    // pageHost.
    QVERIFY(pageHost.newest());
    showToast(&beside, QStringLiteral("Сохранено"), ToastTone::Success);
    QVERIFY(shell.newest());
    QVERIFY(!pageHost.newest());
}

void UiLogicTest::stepperLimits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("canDecrease");
    QTest::addColumn<bool>("canIncrease");
    QTest::addColumn<QString>("decreaseIcon");
    QTest::newRow("middle") << 3 << 0 << 10 << true << true << "minus";
    // At 1 the next step down removes the item, so the icon changes to the bin while the button
    // still works.
    QTest::newRow("one shows the bin") << 1 << 0 << 10 << true << true << "trash";
    QTest::newRow("zero") << 0 << 0 << 10 << false << true << "trash";
    QTest::newRow("at max") << 10 << 0 << 10 << true << false << "minus";
    QTest::newRow("tile cart button stops at 99") << 99 << 0 << 99 << true << false << "minus";
    // A value already past the limit, for instance after the limit was lowered, may still go down
    // but not further up.
    QTest::newRow("above max") << 12 << 0 << 10 << true << false << "minus";
    QTest::newRow("max of one") << 1 << 0 << 1 << true << false << "trash";
}

void UiLogicTest::stepperLimits()
{
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, canDecrease);
    QFETCH(bool, canIncrease);
    QFETCH(QString, decreaseIcon);
    QCOMPARE(StepperRules::canDecrease(value, min), canDecrease);
    QCOMPARE(StepperRules::canIncrease(value, max), canIncrease);
    // The icon depends on the value alone; the minimum plays no part in it.
    QCOMPARE(StepperRules::decreaseIcon(value), decreaseIcon);
}

void UiLogicTest::ratingText_data()
{
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("text");
    QTest::newRow("4.5") << 4.5 << "4,5";
    QTest::newRow("4.56 rounds up") << 4.56 << "4,6";
    // The double nearest to 4.55 lies slightly below it, so formatting the exact binary value to
    // one decimal would give 4,5. The expected 4,6 follows the number as people write it.
    QTest::newRow("4.55 rounds up") << 4.55 << "4,6";
    QTest::newRow("whole") << 5.0 << "5,0";
    QTest::newRow("zero") << 0.0 << "0,0";
    // NaN is shown as a zero rating, so no "nan" can appear in the text.
    QTest::newRow("not a number") << std::nan("") << "0,0";
}

void UiLogicTest::ratingText()
{
    QFETCH(double, rating);
    QFETCH(QString, text);
    // The shop:: prefix is required: inside this class the bare name finds the test slot, which
    // takes no arguments, and hides the free function.
    QCOMPARE(shop::ratingText(rating), text);
}

void UiLogicTest::shadowStaysInsideItsCanvas()
{
    // The shape covers x 20 to 80 and y 20 to 60. Row 17 is therefore 3 px above its top edge,
    // inside the blur, while the canvas corner is 20 px away in both directions.
    const QImage image = ShadowPainter::render(QSize(100, 80), QRectF(20, 20, 60, 40), 8, 8, QColor(0, 0, 0, 200));
    QCOMPARE(image.size(), QSize(100, 80));
    QCOMPARE(qAlpha(image.pixel(50, 40)), 200);  // deep inside the shape: full colour
    QVERIFY(qAlpha(image.pixel(50, 17)) > 0);    // just outside: blurred
    QVERIFY(qAlpha(image.pixel(50, 17)) < 200);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);      // far away: nothing
}

void UiLogicTest::cornerCapsCoverOnlyTheCorners_data()
{
    QTest::addColumn<bool>("bottomCorners");
    QTest::newRow("all four corners") << true;
    QTest::newRow("top corners only") << false;
}

void UiLogicTest::cornerCapsCoverOnlyTheCorners()
{
    QFETCH(bool, bottomCorners);
    CornerCaps caps;
    caps.setRadius(15);
    caps.setBottomCorners(bottomCorners);
    caps.setColor(QColor(249, 250, 251));
    const QSize size(240, 240);
    caps.setSize(size);
    const QImage shown = caps.snapshot(size);
    // The content shows through everywhere but the corners: the middle, the
    // middle of every edge, and the bottom corners when they stay square.
    for (const QPoint &p : {QPoint(120, 120), QPoint(120, 1), QPoint(1, 120), QPoint(238, 120), QPoint(120, 238),
                            QPoint(20, 20), QPoint(220, 220)})
        QVERIFY2(qAlpha(shown.pixel(p)) == 0, qPrintable(QStringLiteral("covered at %1,%2").arg(p.x()).arg(p.y())));
    // The arc's centre is at (15, 15) and the whole corner pixel lies more than 15 px from it, so
    // it is fully covered with no soft edge.
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 255);
    QCOMPARE(qAlpha(shown.pixel(239, 0)), 255);
    QCOMPARE(qAlpha(shown.pixel(0, 239)), bottomCorners ? 255 : 0);
    QCOMPARE(qAlpha(shown.pixel(239, 239)), bottomCorners ? 255 : 0);
}

// The rows cover the different ways the painter can draw: from a patch in both directions, from a
// patch in one direction, and whole.
void UiLogicTest::shadowPatchMatchesWholeShadow_data()
{
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<qreal>("blur");
    QTest::addColumn<qreal>("offsetY");
    QTest::addColumn<QSize>("card");
    QTest::newRow("tile at rest") << 16.0 << 2.0 << 1.0 << QSize(200, 330);
    QTest::newRow("tile hovered") << 16.0 << 18.0 << 6.0 << QSize(200, 330);
    QTest::newRow("wide sheet") << 24.0 << 32.0 << 16.0 << QSize(600, 140);
    QTest::newRow("square corners") << 0.0 << 8.0 << 0.0 << QSize(120, 120);
    // Too low for a patch: patched across, whole down.
    QTest::newRow("floating bar") << 24.0 << 32.0 << 16.0 << QSize(700, 66);
    // Too small for a patch: drawn whole.
    QTest::newRow("small chip") << 10.0 << 12.0 << 2.0 << QSize(30, 24);
}

void UiLogicTest::shadowPatchMatchesWholeShadow()
{
    QFETCH(qreal, radius);
    QFETCH(qreal, blur);
    QFETCH(qreal, offsetY);
    QFETCH(QSize, card);
    // As SoftShadow.qml places it: the item grown by the shadow's reach.
    const int reach = int(std::ceil(blur * 1.5 + offsetY));
    ShadowPainter shadow;
    shadow.setRadius(radius);
    shadow.setBlur(blur);
    shadow.setOffsetY(offsetY);
    shadow.setMargin(reach);
    shadow.setColor(QColor(16, 24, 40, 90));
    const QSize canvas(card.width() + 2 * reach, card.height() + 2 * reach);
    shadow.setSize(canvas);
    const QImage shown = shadow.snapshot(canvas);
    // The reference is drawn whole with the same numbers; its shape is moved down by offsetY
    // inside the canvas, as the item does itself.
    const QImage whole = ShadowPainter::render(canvas, QRectF(reach, reach + offsetY, card.width(), card.height()),
                                               radius, blur, QColor(16, 24, 40, 90));
    // Keeps the largest alpha difference over all pixels, so a seam one pixel wide cannot be
    // averaged away. Two blank images would agree as well, which is why the middle is checked at
    // the end.
    int worst = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            worst = std::max(worst, std::abs(qAlpha(shown.pixel(x, y)) - qAlpha(whole.pixel(x, y))));
    QVERIFY2(worst <= 3, qPrintable(QStringLiteral("alpha differs by %1").arg(worst)));
    // The shadow is really there under the card's middle.
    QVERIFY(qAlpha(shown.pixel(canvas.width() / 2, canvas.height() / 2)) > 60);
}

// Supplies main, which creates the Qt application before any slot runs; the font checks need it.
// The slots defined further down still belong to the class and run like the others.
QTEST_MAIN(UiLogicTest)
void UiLogicTest::blurTapsReadTheGaussianExactly_data()
{
    QTest::addColumn<double>("sigma");
    QTest::newRow("narrow") << 1.0;
    // The widths are in texels of the shrunken image: 18 / 8 = 2.25 here, and 22 / 8 = 2.75 in the
    // next row.
    QTest::newRow("the home bar (18 px at 1/8)") << 2.25;
    QTest::newRow("the widest a pass takes") << 2.75;
}

// Each filtered sample at `offset` between texels a and a + 1 reads them with
// weight × (a + 1 − offset) and weight × (offset − a): together with the
// centre they must give the normalised Gaussian over texels −8..8, whose
// variance is sigma² while the taps reach past three sigmas.
void UiLogicTest::blurTapsReadTheGaussianExactly()
{
    QFETCH(double, sigma);
    const shop::GaussianTaps taps = shop::gaussianTaps(sigma);
    // Holds the weight each texel from 0 to 8 receives; the other side mirrors it and is not
    // stored.
    std::array<double, 9> read{};
    read[0] = taps.centre;
    for (int k = 0; k < 4; ++k) {
        // The four samples cover the pairs 1-2, 3-4, 5-6 and 7-8, so no texel is read by two
        // samples.
        const int a = 2 * k + 1;
        // Outside this interval linear filtering would read a different pair, and the split below
        // would no longer describe what is sampled.
        QVERIFY2(taps.offset[k] >= a && taps.offset[k] <= a + 1, qPrintable(QString::number(taps.offset[k])));
        // An offset of 1.4, for example, gives 0.6 of the weight to texel 1 and 0.4 to texel 2.
        read[a] += taps.weight[k] * (a + 1 - taps.offset[k]);
        read[a + 1] += taps.weight[k] * (taps.offset[k] - a);
    }
    double total = 0, sum = 0, variance = 0;
    // Texels other than the centre count twice, once for each side, so the total normalises the
    // full row of 17.
    for (int i = 0; i < 9; ++i)
        total += (i ? 2 : 1) * std::exp(-i * i / (2 * sigma * sigma));
    for (int i = 0; i < 9; ++i) {
        const double expected = std::exp(-i * i / (2 * sigma * sigma)) / total;
        QVERIFY2(std::abs(read[i] - expected) < 1e-9, qPrintable(QStringLiteral("texel %1: %2 vs %3").arg(i).arg(read[i]).arg(expected)));
        sum += (i ? 2 : 1) * read[i];
        // The centre adds nothing because i is 0, so the factor 2 can apply to every term. With a
        // symmetric kernel the mean is 0 and this sum is the variance.
        variance += 2 * i * i * read[i];
    }
    QVERIFY(std::abs(sum - 1) < 1e-9);
    // Cutting the curve off after texel 8 loses a little of its width, so the measured sigma may
    // differ by up to 2 %, unlike the weights, which must match to 1e-9.
    QVERIFY2(std::abs(std::sqrt(variance) - sigma) < 0.02 * sigma, qPrintable(QString::number(std::sqrt(variance))));
}

void UiLogicTest::blurDownscale_data()
{
    QTest::addColumn<double>("sigma");
    QTest::addColumn<int>("downscale");
    // Without blur the factor is 1 and not 0, which also keeps the division in the test valid.
    QTest::newRow("none") << 0.0 << 1;
    QTest::newRow("photo badge") << 6.0 << 4;
    QTest::newRow("favourite disc") << 8.0 << 4;
    QTest::newRow("bars and sheets") << 18.0 << 8;
    // This row sits exactly on the limit, 22 / 8 = 2.75; a larger sigma at the same factor would
    // exceed it.
    QTest::newRow("floating navigation") << 22.0 << 8;
}

// The blur then spans at most about 2.75 texels, which its taps cover.
void UiLogicTest::blurDownscale()
{
    QFETCH(double, sigma);
    QFETCH(int, downscale);
    // Qualified for the same reason as ratingText: the slot of this name would otherwise hide the
    // function.
    QCOMPARE(shop::blurDownscale(sigma), downscale);
    QVERIFY(sigma / downscale <= 2.75);
}

#include "ui_logic_test.moc"
