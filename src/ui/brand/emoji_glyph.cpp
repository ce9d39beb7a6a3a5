/*
 * Draws colour emoji with QPainter, either straight into a caller's picture or into a transparent
 * image the size of the item.
 */
#include "emoji_glyph.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace shop {

void drawEmoji(QPainter &painter, const QRectF &box, const QString &emoji, double pixelSize)
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    // QFont needs a pixel size above zero, hence the floor of 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, emoji);
}

EmojiGlyph::EmojiGlyph(QQuickItem *parent) : TextureItem(parent) {}

TextureItem::Picture EmojiGlyph::draw(const QSizeF &size, qreal dpr) const
{
    if (size.isEmpty() || m_emoji.isEmpty())
        return {};
    QImage image = transparentCanvas(size, dpr);
    // The font's line, not its pixel size, fills the height.
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(100);
    // Measured at 100 px: if the line were 125 high, the share would be 0.8 and an item 50 high
    // would get 40 px type.
    const double lineShare = 100 / std::max(1.0, QFontMetricsF(font).height());
    QPainter painter(&image);
    drawEmoji(painter, QRectF(QPointF(0, 0), size), m_emoji, size.height() * lineShare);
    painter.end();
    return {image, QRectF(QPointF(0, 0), size), {}};
}

} // namespace shop
