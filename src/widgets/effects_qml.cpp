/*
 * Starts the ambient clock and its repeating tick at construction, and hands the plain effect
 * functions to QML in types it can read.
 */
#include "effects_qml.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace shop {

Effects::Effects(QObject *parent) : QObject(parent)
{
    m_ambient.start();
    m_tick.setInterval(kAmbientTickMs);
    connect(&m_tick, &QTimer::timeout, this, &Effects::ambientTicked);
    m_tick.start();
}

bool Effects::shadersAvailable() const
{
    return QSGRendererInterface::isApiRhiBased(QQuickWindow::graphicsApi());
}

QPointF Effects::skeletonBand(double t, double width) const
{
    // The qualifier picks the free function; unqualified, the name would find this member.
    const QLineF band = shop::skeletonBand(t, width);
    return QPointF(band.x1(), band.x2());
}

} // namespace shop
