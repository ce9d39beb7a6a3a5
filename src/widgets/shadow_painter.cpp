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
    if (shape.width() * dpr >= patch - 2 * reach && shape.height() * dpr >= patch - 2 * reach) {
        // Cards of a grid share their patch: drawn once per look.
        static QCache<QString, QImage> patches(64);
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(patch).arg(radius * dpr).arg(m_blur * dpr).arg(m_color.rgba());
        QImage image;
        if (const QImage *known = patches.object(key)) {
            image = *known;
        } else {
            image = render(QSize(patch, patch), QRectF(reach, reach, patch - 2 * reach, patch - 2 * reach),
                           radius * dpr, m_blur * dpr, m_color);
            image.setDevicePixelRatio(dpr);
            patches.insert(key, new QImage(image));
        }
        const qreal out = reach / dpr;
        return {image, shape.adjusted(-out, -out, out, out), QMarginsF(corner, corner, corner, corner)};
    }
    // A shape smaller than the patch: drawn whole over the item.
    const QSize canvas(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
    const QRectF scaled(shape.x() * dpr, shape.y() * dpr, shape.width() * dpr, shape.height() * dpr);
    QImage image = render(canvas, scaled, radius * dpr, m_blur * dpr, m_color);
    image.setDevicePixelRatio(dpr);
    return {image, QRectF(QPointF(0, 0), size), {}};
}

} // namespace shop
