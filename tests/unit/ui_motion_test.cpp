// The rules behind the motion views, the effects and the logo: the reveal
// stagger, the search query, the ambient clock, and what the painters draw.
#include "ui/brand/shop_mark.h"
#include "ui/effects/effect_painters.h"
#include "ui/effects/effects.h"
#include "ui/effects/motion.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

using namespace shop;

namespace {

// What a painted item draws at a size, on a transparent canvas.
QImage paintItem(QQuickPaintedItem &item, QSize size)
{
    item.setSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

QImage paintItem(TextureItem &item, QSize size)
{
    item.setSize(size);
    return item.snapshot(size);
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

} // namespace

class UiMotionTest : public QObject {
    Q_OBJECT

private slots:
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
};

void UiMotionTest::revealStagger_data()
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

void UiMotionTest::revealStagger()
{
    QFETCH(int, index);
    QFETCH(int, delay);
    const RevealTiming timing = revealTiming(index);
    QCOMPARE(timing.delayMs, delay);
    QCOMPARE(timing.settleMs, 380);
    QCOMPARE(timing.totalMs(), 380 + delay);
}

void UiMotionTest::searchQuery_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("query");
    QTest::newRow("spaces around are dropped") << "  чайник " << QVariant(QStringLiteral("чайник"));
    QTest::newRow("inner spaces stay") << "\tчайник  электрический\n" << QVariant(QStringLiteral("чайник  электрический"));
    QTest::newRow("blank closes without searching") << " \t\n " << QVariant();
    QTest::newRow("empty") << "" << QVariant();
}

void UiMotionTest::searchQuery()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, query);
    const auto result = shop::searchQuery(typed);
    QCOMPARE(result.has_value(), query.isValid());
    if (result)
        QCOMPARE(*result, query.toString());
}

void UiMotionTest::meshBlobs()
{
    const QSizeF size(96, 800);
    // At t = 0 the first blob is centred at (0.92 W, 0.35 H) with radius 0.42 L.
    const MeshBlob first = meshBlob(0, 0, size);
    QCOMPARE(first.centre.x(), 0.92 * 96);
    QVERIFY(qFuzzyCompare(first.centre.y(), 0.35 * 800));
    QVERIFY(qFuzzyCompare(first.radius, 0.42 * 800));
    QCOMPARE(first.colour.rgb(), QColor::fromRgba(0xFF2563EB).rgb());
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
    const QColor centre = image.pixelColor(88, 280);
    QVERIFY(centre.blue() > 0x2A);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
}

void UiMotionTest::shineSweep_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("progress");
    QTest::addColumn<bool>("visible");
    QTest::newRow("start: streak left of the face") << 0.0 << 0.0 << false;
    QTest::newRow("a sixth: crossing the middle") << 1.0 / 6 << 0.5 << true;
    QTest::newRow("half: gone past the right edge") << 0.5 << 1.0 << false;
    QTest::newRow("end of the period") << 0.99 << 1.0 << false;
}

void UiMotionTest::shineSweep()
{
    QFETCH(double, t);
    QFETCH(double, progress);
    QFETCH(bool, visible);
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

void UiMotionTest::noiseIsOnePatternStretched()
{
    const QList<QPointF> &points = noisePoints();
    QCOMPARE(points.size(), 2600);
    QCOMPARE(&noisePoints(), &points); // made once and shared
    for (const QPointF &p : points) {
        QVERIFY(p.x() >= 0 && p.x() < 1);
        QVERIFY(p.y() >= 0 && p.y() < 1);
    }
    // Spread over the square, not bunched in a corner.
    int left = 0, top = 0;
    for (const QPointF &p : points) {
        left += p.x() < 0.5;
        top += p.y() < 0.5;
    }
    QVERIFY(left > 1100 && left < 1500);
    QVERIFY(top > 1100 && top < 1500);

    // Two sizes show the same dots, each at its point scaled to the size.
    NoisePainter small, large;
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
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = b.pixelColor(int(points[0].x() * 900) + dx, int(points[0].y() * 600) + dy);
            if (c.alpha() > dot.alpha())
                dot = c;
        }
    QVERIFY(dot.alpha() > 0);
    QVERIFY(dot.red() >= 250 && dot.green() >= 250 && dot.blue() >= 250);
    QVERIFY(opaquePixels(b) < 900 * 600 / 10);
}

void UiMotionTest::cubeColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("topShift");
    QTest::addColumn<QRgb>("outline");
    QTest::newRow("on light") << false << 0.12 << QRgb(0xFFFFFFFF);
    QTest::newRow("on dark") << true << 0.25 << QRgb(0xFF0F172A);
}

void UiMotionTest::cubeColours()
{
    QFETCH(bool, dark);
    QFETCH(double, topShift);
    QFETCH(QRgb, outline);
    const QColor logo = QColor::fromRgba(0xFF1145E5);
    QCOMPARE(cubeFaceColor(CubeFace::Left, dark).rgba(), logo.rgba());
    const auto lightness = [](const QColor &c) { return c.toHsl().lightnessF(); };
    QVERIFY(std::abs(lightness(cubeFaceColor(CubeFace::Right, dark)) - (lightness(logo) - 0.12)) < 0.01);
    QVERIFY(std::abs(lightness(cubeFaceColor(CubeFace::Top, dark)) - (lightness(logo) + topShift)) < 0.01);
    // Same hue throughout: only the lightness moves.
    QCOMPARE(cubeFaceColor(CubeFace::Top, dark).toHsl().hslHue(), logo.toHsl().hslHue());
    QCOMPARE(cubeOutlineColor(dark).rgba(), outline);
}

void UiMotionTest::cubePaintsItsFaces()
{
    const QSizeF square(162, 162);
    const QPolygonF top = cubeFace(CubeFace::Top, square);
    QCOMPARE(top.first(), QPointF(81, 1));
    QCOMPARE(top[2], QPointF(81, 81));
    QCOMPARE(cubeFace(CubeFace::Right, square)[3], QPointF(81, 161));

    CubePainter painter;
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

void UiMotionTest::ambientMotions_data()
{
    QTest::addColumn<double>("ms");
    QTest::addColumn<double>("lift");
    QTest::addColumn<double>("mesh");
    const double half = kFloatHalfPeriodMs;
    QTest::newRow("start") << 0.0 << 0.0 << 0.0;
    QTest::newRow("quarter: half way up") << half / 2 << 0.5 << half / 2 / kMeshPeriodMs;
    QTest::newRow("top") << half << 1.0 << half / kMeshPeriodMs;
    QTest::newRow("half way down") << 1.5 * half << 0.5 << 1.5 * half / kMeshPeriodMs;
    QTest::newRow("back down, drift goes on") << 2 * half << 0.0 << 2 * half / kMeshPeriodMs;
    QTest::newRow("one drift later") << double(kMeshPeriodMs) << floatLift(kMeshPeriodMs) << 0.0;
}

void UiMotionTest::ambientMotions()
{
    QFETCH(double, ms);
    QFETCH(double, lift);
    QFETCH(double, mesh);
    QVERIFY2(std::abs(floatLift(ms) - lift) < 1e-3, qPrintable(QString::number(floatLift(ms))));
    QVERIFY(std::abs(meshPhase(ms) - mesh) < 1e-9);
    // Eased: slow at the ends, fastest in the middle of the way up.
    const double half = kFloatHalfPeriodMs;
    QVERIFY(floatLift(0.1 * half) < 0.1);
    QVERIFY(floatLift(0.55 * half) - floatLift(0.45 * half) > 0.1);
    QVERIFY(floatLift(0.9 * half) > 0.9);
}

QTEST_MAIN(UiMotionTest)

#include "ui_motion_test.moc"
