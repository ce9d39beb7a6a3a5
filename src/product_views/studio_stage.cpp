#include "studio_stage.h"

#include "studio_painters.h"
#include "ui/brand/emoji_glyph.h"
#include "ui/effects/alpha_blur.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace shop {

namespace {

QPainterPath stageOutline(const QSizeF &size, double radius, bool bottomCorners)
{
    QPainterPath path;
    const QRectF box(QPointF(0, 0), size);
    const double r = std::min(radius, std::min(size.width(), size.height()) / 2);
    if (r <= 0) {
        path.addRect(box);
    } else if (bottomCorners) {
        path.addRoundedRect(box, r, r);
    } else {
        // Rounded on top only: a rounded box reaching past the bottom edge.
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(0, 0, size.width(), size.height() + r), r, r);
        QPainterPath cut;
        cut.addRect(box);
        path = rounded.intersected(cut);
    }
    return path;
}

// The soft dark spot the emoji stands on: an ellipse from 0x80020617 in the
// middle to transparent at its rim.
void paintFloorSpot(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.translate(box.center());
    painter.scale(box.width() / 2, box.height() / 2);
    QRadialGradient gradient(QPointF(0, 0), 1);
    gradient.setColorAt(0, QColor::fromRgba(0x80020617));
    gradient.setColorAt(1, QColor::fromRgba(0x00020617));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(0, 0), 1, 1);
    painter.restore();
}

} // namespace

QImage renderStudio(const QSizeF &size, qreal dpr, const StudioLook &look)
{
    if (size.isEmpty())
        return {};
    QImage image = transparentCanvas(size, dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(stageOutline(size, look.radius, look.bottomCorners));
    paintStudioGround(painter, size, look.accent, look.mini);
    if (look.emoji.isEmpty())
        return image;

    const double stage = size.width();
    const double emojiPx = std::max(1.0, look.emojiScale * stage);
    // The floor spot, centred across and aligned at 0.72 of the way down.
    const QSizeF spot(0.46 * stage, 0.075 * stage);
    paintFloorSpot(painter, QRectF(QPointF((size.width() - spot.width()) / 2,
                                           (size.height() - spot.height()) * (1 + 0.72) / 2), spot));

    // The emoji, raised by 0.15 of its height, over its silhouette: 0x66020617
    // blurred by 0.03 × the stage and 0.04 × the stage lower.
    const QRectF glyphBox(0, size.height() / 2 - 0.15 * emojiPx - emojiPx / 2, size.width(), emojiPx);
    // The glyph and its silhouette are drawn in a layer just around the
    // glyph (it is at most 1.35 em wide and tall) with room for the blur.
    const double blur = 0.03 * stage;
    const double room = 1.5 * blur + 1;
    const QRectF layerBox = QRectF(size.width() / 2 - 0.7 * emojiPx - room, glyphBox.center().y() - 0.7 * emojiPx - room,
                                   1.4 * emojiPx + 2 * room, 1.4 * emojiPx + 2 * room)
                                .intersected(QRectF(QPointF(0, 0), size));
    const QPoint layerOrigin(int(std::floor(layerBox.x() * dpr)), int(std::floor(layerBox.y() * dpr)));
    const QRect layerPixels(layerOrigin, QPoint(int(std::ceil(layerBox.right() * dpr)), int(std::ceil(layerBox.bottom() * dpr))));
    if (layerPixels.isEmpty())
        return image;
    const QPointF layerAt(layerOrigin.x() / dpr, layerOrigin.y() / dpr);
    QImage glyph(layerPixels.size(), QImage::Format_ARGB32_Premultiplied);
    glyph.setDevicePixelRatio(dpr);
    glyph.fill(Qt::transparent);
    {
        QPainter g(&glyph);
        g.translate(-layerAt);
        drawEmoji(g, glyphBox, look.emoji, emojiPx);
    }
    QImage silhouette = blurredShadow(glyph, blur * dpr, QColor::fromRgba(0x66020617));
    silhouette.setDevicePixelRatio(dpr);
    painter.drawImage(layerAt + QPointF(0, 0.04 * stage), silhouette);
    painter.drawImage(layerAt, glyph);
    return image;
}

StudioStage::StudioStage(QQuickItem *parent) : TextureItem(parent) {}

TextureItem::Picture StudioStage::draw(const QSizeF &size, qreal dpr) const
{
    if (m_covered)
        return {};
    return {renderStudio(size, dpr, m_look), QRectF(QPointF(0, 0), size), {}};
}

QString photoForStage(const QString &medium, const QString &large, double stagePixels)
{
    return stagePixels > kMediumPhotoSide && !large.isEmpty() ? large : medium;
}

int photoDecodeSize(double stagePixels)
{
    // A quarter to a third apart: a photo is never decoded much larger than
    // it is drawn, which would cost memory and a scaling pass on every frame.
    static constexpr int steps[] = {192, 256, 320, 400, 512, 640, 800, 1024, 1280, 1600, 2048};
    for (const int side : steps) {
        if (side >= stagePixels)
            return side;
    }
    return steps[std::size(steps) - 1];
}

} // namespace shop
