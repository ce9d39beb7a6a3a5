#pragma once
// Emoji drawn in colour on the CPU: into any picture, or as a view of its own.
#include "ui/effects/texture_item.h"

#include <QPainter>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace shop {

// An emoji in colour, `pixelSize` tall, centred in `box`.
void drawEmoji(QPainter &painter, const QRectF &box, const QString &emoji, double pixelSize);

// A lone emoji in colour, its line as tall as the item, centred in it: one texture
// instead of a glyph in a text layer.
class EmojiGlyph : public shop::TextureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emoji READ emoji WRITE setEmoji NOTIFY emojiChanged)
public:
    explicit EmojiGlyph(QQuickItem *parent = nullptr);
    QString emoji() const { return m_emoji; }
    void setEmoji(const QString &v) { if (changeLook(m_emoji, v)) emit emojiChanged(); }
signals:
    void emojiChanged();
protected:
    Picture draw(const QSizeF &size, qreal dpr) const override;
private:
    QString m_emoji;
};

} // namespace shop
