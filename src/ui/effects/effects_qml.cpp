#include "effects_qml.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QVector4D>

namespace shop {

bool Effects::shadersAvailable() const
{
    // Until the first window is made, graphicsApi() does not yet reflect a
    // backend named in the environment; and it keeps answering with the
    // hardware interface after the program itself chose the software scene
    // graph (setGraphicsApi(Software), see chooseSceneGraphBackend), whose
    // name sceneGraphBackend() does report.
    if (sceneGraphBackendFromEnvironment() == "software" || QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        return false;
    return QSGRendererInterface::isApiRhiBased(QQuickWindow::graphicsApi());
}

QVariantMap Effects::gaussianTaps(double sigma) const
{
    const GaussianTaps taps = shop::gaussianTaps(sigma);
    const auto vec = [](const std::array<double, 4> &v) { return QVector4D(float(v[0]), float(v[1]), float(v[2]), float(v[3])); };
    return {{QStringLiteral("centre"), taps.centre},
            {QStringLiteral("weights"), QVariant::fromValue(vec(taps.weight))},
            {QStringLiteral("offsets"), QVariant::fromValue(vec(taps.offset))}};
}

QPointF Effects::skeletonBand(double t, double width) const
{
    const QLineF band = shop::skeletonBand(t, width);
    return QPointF(band.x1(), band.x2());
}

} // namespace shop
