#include "corner_caps.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace shop {

CornerCaps::CornerCaps(QQuickItem *parent) : TextureItem(parent) {}

void CornerCaps::setColor(const QColor &color)
{
    if (changeLook(m_color, color))
        emit shapeChanged();
}

void CornerCaps::setRadius(qreal radius)
{
    if (changeLook(m_radius, std::max<qreal>(0, radius)))
        emit shapeChanged();
}

void CornerCaps::setBottomCorners(bool on)
{
    if (changeLook(m_bottomCorners, on))
        emit shapeChanged();
}

TextureItem::Picture CornerCaps::draw(const QSizeF &size, qreal dpr) const
{
    const qreal r = std::min({m_radius, size.width() / 2, size.height() / 2});
    if (r <= 0 || m_color.alpha() == 0)
        return {};
    // Two radii and a pixel between them: the corners, and a middle row and
    // column that the nine-patch stretches (transparent).
    const qreal side = 2 * r + 1 / dpr;
    QImage image = transparentCanvas(QSizeF(side, side), dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, side, side), m_color);
    QPainterPath inside;
    if (m_bottomCorners) {
        inside.addRoundedRect(QRectF(0, 0, side, side), r, r);
    } else {
        // Rounded at the top, square at the bottom: the union of the two,
        // so the winding rule (under the default odd-even rule their
        // overlap would be a hole, and the caps would cover the middle).
        inside.setFillRule(Qt::WindingFill);
        inside.addRoundedRect(QRectF(0, 0, side, side), r, r);
        inside.addRect(QRectF(0, r, side, side - r));
    }
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(inside, Qt::transparent);
    painter.end();
    const qreal edge = r * dpr;
    return {image, QRectF(QPointF(0, 0), size), QMarginsF(edge, edge, edge, edge)};
}

} // namespace shop
