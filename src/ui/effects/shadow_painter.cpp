#include "shadow_painter.h"

#include "alpha_blur.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace shop {

ShadowPainter::ShadowPainter(QQuickItem *parent) : TextureItem(parent) {}

QImage ShadowPainter::render(QSize canvas, const QRectF &shape, qreal cornerRadius, qreal blurRadius,
                             const QColor &color)
{
    if (canvas.isEmpty())
        return {};
    QImage mask(canvas, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const qreal r = std::min(cornerRadius, std::min(shape.width(), shape.height()) / 2);
        path.addRoundedRect(shape, r, r);
        painter.fillPath(path, QColor(0, 0, 0, 255));
    }
    return blurredShadow(mask, blurRadius, color);
}

TextureItem::Picture ShadowPainter::draw(const QSizeF &size, qreal dpr) const
{
    if (size.isEmpty() || m_color.alpha() == 0)
        return {};
    QRectF shape(m_margin, m_margin, size.width() - 2 * m_margin, size.height() - 2 * m_margin);
    shape.translate(m_offsetX, m_offsetY);
    shape.adjust(-m_spread, -m_spread, m_spread, m_spread);
    if (shape.width() <= 0 || shape.height() <= 0)
        return {};
    const qreal radius = std::clamp(m_radius, qreal(0), std::min(shape.width(), shape.height()) / 2);
    // How far the blur spreads past the shape (three box passes of about
    // sigma each), and a corner slice: the outer spread, the rounded corner
    // and as much again inside, so the middle row and column are straight
    // edge only.
    const int reach = int(std::ceil(1.5 * m_blur * dpr)) + 1;
    const int corner = int(std::ceil(radius * dpr)) + 2 * reach;
    const int patch = 2 * corner + 1;
    // Along each axis the shape is long enough for the patch, or the picture
    // spans the whole item that way (a bar: patched across, whole down).
    struct Axis {
        int pixels;        // the picture's length
        qreal shapeStart;  // where the shape lies in it
        qreal shapeLength;
        qreal targetStart; // where the picture goes in the item
        qreal targetEnd;
        int stretch;       // the corner slices, or 0 for none
    };
    auto axis = [&](qreal start, qreal length, qreal itemLength) -> Axis {
        if (length * dpr >= patch - 2 * reach) {
            const qreal out = reach / dpr;
            return {patch, qreal(reach), qreal(patch - 2 * reach), start - out, start + length + out, corner};
        }
        return {int(std::ceil(itemLength * dpr)), start * dpr, length * dpr, 0, itemLength, 0};
    };
    const Axis across = axis(shape.x(), shape.width(), size.width());
    const Axis down = axis(shape.y(), shape.height(), size.height());
    // Cards of a grid share their picture: drawn once per look.
    static QCache<QString, QImage> pictures(8 * 1024); // cost in kB
    const QString key = QStringLiteral("%1x%2|%3,%4,%5,%6|%7|%8|%9")
                            .arg(across.pixels).arg(down.pixels)
                            .arg(across.shapeStart).arg(down.shapeStart).arg(across.shapeLength).arg(down.shapeLength)
                            .arg(radius * dpr).arg(m_blur * dpr).arg(m_color.rgba());
    QImage image;
    if (const QImage *known = pictures.object(key)) {
        image = *known;
    } else {
        image = render(QSize(across.pixels, down.pixels),
                       QRectF(across.shapeStart, down.shapeStart, across.shapeLength, down.shapeLength),
                       radius * dpr, m_blur * dpr, m_color);
        image.setDevicePixelRatio(dpr);
        pictures.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    return {image, QRectF(QPointF(across.targetStart, down.targetStart), QPointF(across.targetEnd, down.targetEnd)),
            QMarginsF(across.stretch, down.stretch, across.stretch, down.stretch)};
}

} // namespace shop
