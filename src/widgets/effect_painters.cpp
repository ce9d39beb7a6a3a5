/*
 * Three painted items turn the geometry functions of effects.h into pixels. A setter stores its
 * value, emits its signal and asks for a repaint where the picture depends on the change; the
 * scene graph later calls paint, which reads the fields as they are by then and changes none of
 * them. Several changes before a frame therefore cost one painting. A change of size takes the
 * same route through geometryChange.
 */
#include "effect_painters.h"
#include "effects.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace shop {

namespace {
void repaintOnResize(QQuickPaintedItem *item, const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // A mere move leaves the painted picture valid.
    if (newGeometry.size() != oldGeometry.size())
        item->update();
}
} // namespace

MeshPainter::MeshPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void MeshPainter::setT(double t)
{
    // The comparison is relative, so from exactly 0 any other value counts as a change.
    if (qFuzzyCompare(m_t, t))
        return;
    m_t = t;
    emit tChanged();
    update();
}

void MeshPainter::setBase(const QColor &base)
{
    if (m_base == base)
        return;
    m_base = base;
    emit baseChanged();
    update();
}

void MeshPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    repaintOnResize(this, newGeometry, oldGeometry);
}

void MeshPainter::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    if (size.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_base.alpha() > 0)
        painter->fillRect(QRectF(QPointF(0, 0), size), m_base);
    // Plus adds colours, so overlapping blobs brighten each other instead of covering. It is set
    // after the base is filled, which is blended in the usual way.
    painter->setCompositionMode(QPainter::CompositionMode_Plus);
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const MeshBlob blob = meshBlob(i, m_t, size);
        QRadialGradient gradient(blob.centre, blob.radius);
        // The rim is the same colour at alpha 0, and the ellipse ends exactly there, so the blob
        // fades out with no visible edge.
        QColor rim = blob.colour;
        rim.setAlpha(0);
        gradient.setColorAt(0, blob.colour);
        gradient.setColorAt(1, rim);
        painter->setBrush(gradient);
        painter->drawEllipse(blob.centre, blob.radius, blob.radius);
    }
}

NoisePainter::NoisePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void NoisePainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    repaintOnResize(this, newGeometry, oldGeometry);
}

void NoisePainter::paint(QPainter *painter)
{
    const QList<QPointF> &unit = noisePoints();
    QList<QPointF> scaled;
    scaled.reserve(unit.size());
    // The point (0.5, 0.25) lands at (200, 50) on a 400 by 200 item; the dots spread with the size
    // but keep their own width.
    for (const QPointF &p : unit)
        scaled.append(QPointF(p.x() * width(), p.y() * height()));
    painter->setRenderHint(QPainter::Antialiasing);
    QPen dot(Qt::white, 1.2);
    // Round caps make each point a small disc instead of a square.
    dot.setCapStyle(Qt::RoundCap);
    painter->setPen(dot);
    painter->drawPoints(scaled.constData(), int(scaled.size()));
}

ShinePainter::ShinePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ShinePainter::setT(double t)
{
    if (qFuzzyCompare(m_t, t))
        return;
    // Past the sweep the streak is off the face: nothing to repaint.
    const bool moved = shineProgress(m_t) != shineProgress(t);
    // Kept and announced even without a repaint: from 0.4 to 0.5 the sweep stands at 1 both times,
    // yet bindings on t must see the new value.
    m_t = t;
    emit tChanged();
    if (moved)
        update();
}

void ShinePainter::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void ShinePainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    repaintOnResize(this, newGeometry, oldGeometry);
}

void ShinePainter::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    // The step that brings the sweep to 1 still asks for a repaint; it ends here, leaving the item
    // without a streak.
    if (size.isEmpty() || shineProgress(m_t) >= 1)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QLineF line = shineLine(m_t, size);
    // Beyond its outer stops the gradient keeps their alpha of 0, so light falls only between 0.35
    // and 0.65 of the line, peaking in the middle at an alpha of 71 out of 255.
    QLinearGradient gradient(line.p1(), line.p2());
    gradient.setColorAt(0.35, QColor(255, 255, 255, 0));
    gradient.setColorAt(0.5, QColor(255, 255, 255, qRound(0.28 * 255)));
    gradient.setColorAt(0.65, QColor(255, 255, 255, 0));
    QPainterPath face;
    face.addRoundedRect(QRectF(QPointF(0, 0), size), m_radius, m_radius);
    painter->fillPath(face, gradient);
}

} // namespace shop
