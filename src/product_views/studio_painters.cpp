#include "studio_painters.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace shop {

namespace {

// A point given in the frame's own coordinates (−1..1 across and down).
QPointF at(const QSizeF &size, double x, double y)
{
    return QPointF((x + 1) / 2 * size.width(), (y + 1) / 2 * size.height());
}

// A radial gradient whose radius is a fraction of the frame's shorter side.
void paintGlow(QPainter *painter, const QSizeF &size, QPointF centre, double radius,
               QColor inner, double stop)
{
    const double r = radius * std::min(size.width(), size.height());
    QRadialGradient gradient(at(size, centre.x(), centre.y()), r);
    QColor outer = inner;
    outer.setAlpha(0);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(stop, outer);
    gradient.setColorAt(1, outer);
    painter->fillRect(QRectF(QPointF(0, 0), size), gradient);
}

} // namespace

void paintStudioGround(QPainter &painter, const QSizeF &size, const QColor &accent, bool mini)
{
    // The mini frame runs its gradient corner to corner, the studio a little steeper.
    QLinearGradient ground = mini ? QLinearGradient(at(size, -1, -1), at(size, 1, 1))
                                  : QLinearGradient(at(size, -0.6, -1), at(size, 0.6, 1));
    ground.setColorAt(0, QColor::fromRgba(0xFF1F2937));
    ground.setColorAt(1, QColor::fromRgba(0xFF4B5563));
    painter.fillRect(QRectF(QPointF(0, 0), size), ground);
    if (mini)
        return;
    paintGlow(&painter, size, {0, 1.4}, 1.2, QColor::fromRgba(0x730F172A), 0.6);
    paintGlow(&painter, size, {0, -1}, 1.1, QColor::fromRgba(0x1FFFFFFF), 0.65);
    QColor glow = accent;
    glow.setAlphaF(0.32f * accent.alphaF());
    paintGlow(&painter, size, {0, -0.16}, 0.75, glow, 0.65);
}

} // namespace shop
