#pragma once
// The geometry of the decorative effects as plain functions of their clock
// value t (0..1), so that the painters stay thin and the rules stay testable.
#include <QByteArray>
#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <array>

namespace shop {

// Clock periods of the animated effects.
inline constexpr int kMeshPeriodMs = 23333;
inline constexpr int kShinePeriodMs = 6000;
inline constexpr int kSkeletonPeriodMs = 1400;
inline constexpr int kFloatHalfPeriodMs = 2600; // up, then the same back down
inline constexpr double kFloatAmplitude = 6;
// The slow ambient motions (the drifting mesh, the bobbing emoji) move a few
// pixels a second: they step on one shared clock ten times a second, so the
// window redraws ten times a second for them rather than sixty.
inline constexpr int kAmbientTickMs = 100;
inline constexpr int kNoisePointCount = 2600;
inline constexpr quint32 kNoiseSeed = 7;

struct MeshBlob {
    QPointF centre;
    double radius = 0;
    QColor colour;   // the blob's colour at its centre opacity
};

// Blob i (0, 1, 2) of the drifting background at clock t over a W × H area.
MeshBlob meshBlob(int i, double t, QSizeF size);

// The streak's sweep position: 3t clamped to 0..1, so it crosses in the first
// third of the period and stays away for the rest.
double shineProgress(double t);
// The streak's gradient line in pixels of a W × H face, from its start point to
// its end point; the colour stops sit at 0.35, 0.5 and 0.65 of it.
QLineF shineLine(double t, QSizeF size);

// How far a bobbing item is lifted (0..1) at `ms` on the ambient clock: eased
// up over the half period, then the same way back down.
double floatLift(double ms);
// Where the drifting mesh is (0..1) at `ms` on the ambient clock.
double meshPhase(double ms);

// The shimmer band of a skeleton runs from x = 3t − 2 to x = 3t, in the child's
// own −1..1 coordinates; returned in pixels of a child `width` wide.
QLineF skeletonBand(double t, double width);

// The grain: 2 600 points in [0, 1)², the same on every run and shared by all
// grain views.
const QList<QPointF> &noisePoints();

// The scene graph backend the environment names (QT_QUICK_BACKEND, or its
// older name QMLSCENE_DEVICE), such as "software"; empty when none. Qt applies
// it only when the first window is made.
QByteArray sceneGraphBackendFromEnvironment();

// How far a backdrop blur of Gaussian `sigma` reaches past its item (two
// standard deviations, at most 64 px): the blur captures that much around it.
double blurRadiusForSigma(double sigma);

// A blur of Gaussian `sigma` px is taken at 1 / blurDownscale(sigma) of the
// size, the least power of two at which it spans at most 2.75 texels: the
// blur's taps then reach about three standard deviations, and each pass reads
// nine samples.
int blurDownscale(double sigma);

// The taps of one pass of the blur for `sigma` texels: the centre texel's
// weight, and four pairs of neighbours on each side, each pair read as one
// filtered sample `offset` texels out with `weight`. With linear filtering
// that reads texels 0..8 each side with their Gaussian weights exactly; the
// weights of both sides and the centre sum to 1.
struct GaussianTaps {
    double centre = 1;
    std::array<double, 4> weight{};
    std::array<double, 4> offset{};
};
GaussianTaps gaussianTaps(double sigma);

} // namespace shop
