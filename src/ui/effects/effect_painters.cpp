/*
 * Paints the drifting mesh, the grain, the gradient card, the spinner's arc and the button's light
 * streak. The mesh and the streak are painted items: a setter drops an unchanged value, otherwise
 * stores and signals it, and paint() works the picture out afresh from t and the item's size with
 * the formulas of effects.h. The other three return a picture from draw(), an image covering the
 * whole item with no nine-patch margins. The grain and the gradient card share paintNoise, and so
 * the same dots.
 */
#include "effect_painters.h"
#include "effects.h"

#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace shop {

namespace {
// A moved item can keep its painted texture, so only a change of size asks for a repaint.
void repaintOnResize(QQuickPaintedItem *item, const QRectF &newGeometry, const QRectF &oldGeometry)
{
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
    // The base class must see the change as well, as it does its own geometry work here.
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    repaintOnResize(this, newGeometry, oldGeometry);
}

void MeshPainter::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    if (size.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The base goes down before the mode changes, so it is laid normally and the blobs are then
    // added to it.
    if (m_base.alpha() > 0)
        painter->fillRect(QRectF(QPointF(0, 0), size), m_base);
    // Adding makes overlapping blobs brighten each other, whatever order they are drawn in.
    painter->setCompositionMode(QPainter::CompositionMode_Plus);
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const MeshBlob blob = meshBlob(i, m_t, size);
        QRadialGradient gradient(blob.centre, blob.radius);
        QColor rim = blob.colour;
        // The rim keeps the blob's hue and loses only its opacity, so the light fades out to
        // nothing at the ellipse's edge.
        rim.setAlpha(0);
        gradient.setColorAt(0, blob.colour);
        gradient.setColorAt(1, rim);
        painter->setBrush(gradient);
        painter->drawEllipse(blob.centre, blob.radius, blob.radius);
    }
}

namespace {

// The grain's white dots over a `size` box, at `strength` opacity.
void paintNoise(QPainter &painter, const QSizeF &size, qreal strength)
{
    const QList<QPointF> &unit = noisePoints();
    QList<QPointF> scaled;
    scaled.reserve(unit.size());
    // The shared points lie in the unit square, so a wide item spreads the same number of dots
    // further apart.
    for (const QPointF &p : unit)
        scaled.append(QPointF(p.x() * size.width(), p.y() * size.height()));
    painter.save();
    // One-pixel dots without antialiasing: at the grain's faint strength they
    // look the same as soft ones and draw many times faster.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setOpacity(strength);
    // A pen of width 0 is cosmetic: a dot stays one device pixel at any scale of the canvas.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawPoints(scaled.constData(), int(scaled.size()));
    painter.restore();
}

} // namespace

NoisePainter::NoisePainter(QQuickItem *parent) : TextureItem(parent) {}

TextureItem::Picture NoisePainter::draw(const QSizeF &size, qreal dpr) const
{
    if (size.isEmpty())
        return {};
    QImage image = transparentCanvas(size, dpr);
    QPainter painter(&image);
    // Full strength here, because the item's opacity dims the finished texture without a new
    // drawing.
    paintNoise(painter, size, 1.0);
    painter.end();
    return {image, QRectF(QPointF(0, 0), size), {}};
}

DiagonalGradient::DiagonalGradient(QQuickItem *parent) : TextureItem(parent) {}

TextureItem::Picture DiagonalGradient::draw(const QSizeF &size, qreal dpr) const
{
    if (size.isEmpty())
        return {};
    QImage image = transparentCanvas(size, dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), size);
    QPainterPath outline;
    // At most half the shorter side: a 100 × 20 card with radius 14 gets 10, which makes its ends
    // half circles.
    const double r = std::min(m_radius, std::min(size.width(), size.height()) / 2);
    outline.addRoundedRect(box, r, r);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.fillPath(outline, gradient);
    if (m_grain > 0) {
        // The dots are spread over the whole box, so without the clip they would show in the cut
        // corners.
        painter.setClipPath(outline);
        paintNoise(painter, size, m_grain);
    }
    painter.end();
    return {image, box, {}};
}

SpinnerArc::SpinnerArc(QQuickItem *parent) : TextureItem(parent) {}

TextureItem::Picture SpinnerArc::draw(const QSizeF &size, qreal dpr) const
{
    if (size.isEmpty())
        return {};
    QImage image = transparentCanvas(size, dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // A pen paints half its width to each side of the arc; the inset keeps the outer half inside
    // the image.
    const double half = m_stroke / 2;
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. 90 is thus
    // twelve o'clock, and the negative span runs clockwise by 270 degrees to nine o'clock.
    painter.drawArc(QRectF(half, half, size.width() - m_stroke, size.height() - m_stroke), 90 * 16, -270 * 16);
    painter.end();
    return {image, QRectF(QPointF(0, 0), size), {}};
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
    // Stored only after the comparison above, which needs the old value. Listeners hear of the new
    // t even when no repaint follows.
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
    // The repaint made when the progress reaches 1 ends here and leaves the face empty, which
    // removes the last trace of the streak.
    if (size.isEmpty() || shineProgress(m_t) >= 1)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QLineF line = shineLine(m_t, size);
    QLinearGradient gradient(line.p1(), line.p2());
    // Gradients pad with their end stops, so the face outside the band from 0.35 to 0.65 stays
    // clear.
    gradient.setColorAt(0.35, QColor(255, 255, 255, 0));
    gradient.setColorAt(0.5, QColor(255, 255, 255, qRound(0.28 * 255)));
    gradient.setColorAt(0.65, QColor(255, 255, 255, 0));
    QPainterPath face;
    face.addRoundedRect(QRectF(QPointF(0, 0), size), m_radius, m_radius);
    painter->fillPath(face, gradient);
}

} // namespace shop
