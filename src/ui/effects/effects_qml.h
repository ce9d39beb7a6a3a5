#pragma once
// The effect clocks and the one switch between the GPU effects and their plain
// fallbacks, as QML sees them.
#include "effects.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QQmlEngine>

namespace shop {

class Effects : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shadersAvailable READ shadersAvailable CONSTANT)
    Q_PROPERTY(int shinePeriodMs READ shinePeriodMs CONSTANT)
    Q_PROPERTY(int skeletonPeriodMs READ skeletonPeriodMs CONSTANT)
    Q_PROPERTY(double floatAmplitude READ floatAmplitude CONSTANT)
public:
    using QObject::QObject;
    static Effects *create(QQmlEngine *, QJSEngine *) { return new Effects; }

    // False when the scene is drawn by the software renderer, where shader
    // effects (blurs, masks, recolouring) draw nothing: the views then fall
    // back to plain fills.
    bool shadersAvailable() const;
    int shinePeriodMs() const { return kShinePeriodMs; }
    int skeletonPeriodMs() const { return kSkeletonPeriodMs; }
    double floatAmplitude() const { return kFloatAmplitude; }
    Q_INVOKABLE double floatLift(double ms) const { return shop::floatLift(ms); }
    Q_INVOKABLE double meshPhase(double ms) const { return shop::meshPhase(ms); }

    // How far a backdrop blur of Gaussian `sigma` reaches past its item.
    Q_INVOKABLE double blurRadius(double sigma) const { return blurRadiusForSigma(sigma); }
    Q_INVOKABLE int blurDownscale(double sigma) const { return shop::blurDownscale(sigma); }
    // The blur pass's taps for `sigma` texels: { centre, weights, offsets },
    // the last two as vector4d.
    Q_INVOKABLE QVariantMap gaussianTaps(double sigma) const;
    // The skeleton's bright band, in pixels of a child `width` wide: x1 and x2.
    Q_INVOKABLE QPointF skeletonBand(double t, double width) const;

};

} // namespace shop
