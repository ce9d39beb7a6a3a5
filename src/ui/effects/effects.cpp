/*
 * Computes the shapes and positions of the decorative effects from a clock value, and the sampling
 * numbers of the blur. Apart from the environment lookup, a result depends on the arguments alone;
 * the easing curve and the grain points are built once, on first use, and then reused. Positions
 * are worked out in relative coordinates and scaled to pixels at the end.
 */
#include "effects.h"

#include <QEasingCurve>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace shop {

MeshBlob meshBlob(int i, double t, QSizeF size)
{
    static constexpr std::array<QRgb, 3> colours = {0xFF2563EB, 0xFF6366F1, 0xFF0EA5E9};
    const double w = size.width();
    const double h = size.height();
    const double longest = std::max(std::abs(w), std::abs(h));
    const double c = 2 * std::numbers::pi * t;

    MeshBlob blob;
    blob.centre = QPointF((std::cos((0.25 * i + 0.6) * c + 2.1 * i) * 0.42 + 0.5) * w,
                          (std::sin((0.2 * i + 0.5) * c + 1.3 * i) * 0.4 + 0.35) * h);
    // The radius breathes between 0.34 and 0.5 of the longer side.
    blob.radius = longest * (std::sin((i + 1) * c) * 0.08 + 0.42);
    blob.colour = QColor::fromRgba(colours[std::clamp(i, 0, 2)]);
    // Later blobs are fainter: 0.25, 0.205 and 0.16 opacity.
    blob.colour.setAlphaF(float((1 - 0.18 * i) * 0.25));
    return blob;
}

double shineProgress(double t)
{
    return std::clamp(3 * t, 0.0, 1.0);
}

QLineF shineLine(double t, QSizeF size)
{
    const double p = shineProgress(t);
    auto toPixels = [&](double x, double y) {
        return QPointF((x + 1) / 2 * size.width(), (y + 1) / 2 * size.height());
    };
    // On a face 200 px wide the line spans x = −100 to 0 at p = 0, and 200 to 300 at p = 1.
    return QLineF(toPixels(3 * p - 2, -1), toPixels(3 * p - 1, 1));
}

double floatLift(double ms)
{
    static const QEasingCurve ease = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return curve;
    }();
    const double half = kFloatHalfPeriodMs;
    // The whole part tells rise from fall: 3900 ms gives 1.5, so the item is halfway down and the
    // lift is 0.5.
    const double p = std::fmod(std::max(0.0, ms), 2 * half) / half; // 0..2
    return p <= 1 ? ease.valueForProgress(p) : 1 - ease.valueForProgress(p - 1);
}

double meshPhase(double ms) { return std::fmod(std::max(0.0, ms), double(kMeshPeriodMs)) / kMeshPeriodMs; }

QLineF skeletonBand(double t, double width)
{
    auto toPixels = [&](double x) { return (x + 1) / 2 * width; };
    return QLineF(toPixels(3 * t - 2), 0, toPixels(3 * t), 0);
}

const QList<QPointF> &noisePoints()
{
    static const QList<QPointF> points = [] {
        // The generator's raw 32-bit output is scaled by hand: the standard
        // distributions may differ between libraries, the raw sequence may not.
        std::mt19937 generator(kNoiseSeed);
        // The top 24 bits over 2^24 stay below 1 and fit a double exactly.
        auto unit = [&] { return double(generator() >> 8) / double(1u << 24); };
        QList<QPointF> out;
        out.reserve(kNoisePointCount);
        for (int i = 0; i < kNoisePointCount; ++i) {
            // x is drawn in its own statement, since the order in which two arguments are
            // evaluated is unspecified and could swap the coordinates.
            const double x = unit();
            out.append(QPointF(x, unit()));
        }
        return out;
    }();
    return points;
}

QByteArray sceneGraphBackendFromEnvironment()
{
    const QByteArray named = qgetenv("QT_QUICK_BACKEND");
    return named.isEmpty() ? qgetenv("QMLSCENE_DEVICE") : named;
}

double blurRadiusForSigma(double sigma)
{
    return std::clamp(2 * sigma, 0.0, 64.0);
}

int blurDownscale(double sigma)
{
    if (sigma <= 2.75)
        return 1;
    // Sigma 6 gives log2(2.18) = 1.13, rounded up to 2, so a scale of 4 and 1.5 texels. The tiny
    // subtraction keeps rounding error at an exact power from doubling the scale; the limit is 16.
    return 1 << std::clamp(int(std::ceil(std::log2(sigma / 2.75) - 1e-9)), 0, 4);
}

GaussianTaps gaussianTaps(double sigma)
{
    GaussianTaps taps;
    if (sigma <= 0)
        return taps;
    std::array<double, 9> g{};
    double total = 0;
    for (int i = 0; i < 9; ++i) {
        g[i] = std::exp(-double(i * i) / (2 * sigma * sigma));
        total += i == 0 ? g[i] : 2 * g[i];
    }
    taps.centre = g[0] / total;
    for (int k = 0; k < 4; ++k) {
        const int a = 2 * k + 1, b = a + 1;
        const double w = g[a] + g[b];
        taps.weight[k] = w / total;
        // The offset is the pair's weighted mean, so linear filtering splits the sample in the
        // ratio g[a] : g[b]; sigma 1 puts the first at about 1.18. When both weights underflow to
        // 0, `a` avoids dividing by zero.
        taps.offset[k] = w > 0 ? (a * g[a] + b * g[b]) / w : a;
    }
    return taps;
}

} // namespace shop
