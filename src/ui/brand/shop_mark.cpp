/*
 * Paints a cube as three filled and outlined quadrilaterals. cubeFace() supplies the corners as
 * fractions scaled to the item, the two colour functions supply fill and outline, and paint()
 * combines them using the item's one piece of state, the dark flag. A change of that flag or of
 * the size schedules a new paint.
 */
#include "shop_mark.h"
#include "core/palette.h"

#include <QPainter>
#include <QPainterPath>

namespace shop {

QPolygonF cubeFace(CubeFace face, QSizeF size)
{
    // Fractions of the square: the cube's corners on a 162-unit drawing.
    constexpr double left = 0.0723333, right = 0.9276667, mid = 0.5;
    // The centre, where all three faces meet, is 81/162. The upright edges are 80 units long, and
    // the half width 0.4276667 × 162 ≈ 69.28 is 80 × cos 30°, which makes the projection
    // isometric.
    constexpr double top = 1.0 / 162, upper = 41.0 / 162, lower = 121.0 / 162, bottom = 161.0 / 162;
    QList<QPointF> points;
    switch (face) {
    case CubeFace::Top:
        points = {{mid, top}, {right, upper}, {mid, 0.5}, {left, upper}};
        break;
    case CubeFace::Left:
        points = {{left, upper}, {mid, 0.5}, {mid, bottom}, {left, lower}};
        break;
    case CubeFace::Right:
        points = {{mid, 0.5}, {right, upper}, {right, lower}, {mid, bottom}};
        break;
    }
    QPolygonF polygon;
    for (const QPointF &p : points)
        polygon << QPointF(p.x() * size.width(), p.y() * size.height());
    return polygon;
}

QColor cubeFaceColor(CubeFace face, bool dark)
{
    const QColor logo = QColor::fromRgba(Palette::logoBlue);
    switch (face) {
    case CubeFace::Left:
        return logo;
    case CubeFace::Right:
        return shiftLightness(logo, -0.12);
    case CubeFace::Top:
        return shiftLightness(logo, dark ? 0.25 : 0.12);
    }
    // Reached only by a value outside the enumerators.
    return logo;
}

QColor cubeOutlineColor(bool dark)
{
    return dark ? QColor::fromRgba(Palette::slate) : QColor(Qt::white);
}

CubePainter::CubePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CubePainter::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkChanged();
    update();
}

void CubePainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the painted picture valid; a new size needs new corners and a new pen
    // width.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void CubePainter::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    if (size.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The pen scales with the item: 3 px at a width of 100.
    QPen outline(cubeOutlineColor(m_dark), 0.03 * size.width());
    outline.setJoinStyle(Qt::RoundJoin);
    // Neighbouring faces share edges, so the order matters: the top comes last and its outline
    // lies over those of the sides.
    for (CubeFace face : {CubeFace::Left, CubeFace::Right, CubeFace::Top}) {
        const QPolygonF polygon = cubeFace(face, size);
        painter->setPen(Qt::NoPen);
        painter->setBrush(cubeFaceColor(face, m_dark));
        painter->drawPolygon(polygon);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(polygon);
    }
}

} // namespace shop
