#pragma once
// The geometry of the decorative effects as plain functions of their clock
// value t (0..1), so that the painters stay thin and the rules stay testable.
#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>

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

// Gaussian sigma of a backdrop blur turned into the radius of the toolkit's
// fast blur (which takes 0..64).
double blurRadiusForSigma(double sigma);

} // namespace shop
