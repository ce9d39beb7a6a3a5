#pragma once
#include <QColor>
#include <QImage>
#include "texture_item.h"

#include <QtQml/qqmlregistration.h>

namespace shop {

// A soft drop shadow of a rounded rectangle, painted on the CPU so that it
// looks the same with or without a GPU. It is drawn as a small nine-patch
// (corners, edges, middle) stretched over the shape, so a card's shadow costs
// a few kilobytes whatever the card's size; a shape too short for the patch
// one way is drawn whole that way. The item covers the shadow's whole
// extent: the casting shape is the item's rectangle shrunk by `margin` on every
// side, then moved by (offsetX, offsetY) and grown by `spread`; `blur` is the
// blur radius (twice the Gaussian sigma). SoftShadow.qml sizes it around a card.
class ShadowPainter : public shop::TextureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shapeChanged)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY shapeChanged)
public:
    explicit ShadowPainter(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &c) { if (changeLook(m_color, c)) emit shapeChanged(); }
    qreal radius() const { return m_radius; }
    void setRadius(qreal v) { if (changeLook(m_radius, v)) emit shapeChanged(); }
    qreal blur() const { return m_blur; }
    void setBlur(qreal v) { if (changeLook(m_blur, v)) emit shapeChanged(); }
    qreal spread() const { return m_spread; }
    void setSpread(qreal v) { if (changeLook(m_spread, v)) emit shapeChanged(); }
    qreal offsetX() const { return m_offsetX; }
    void setOffsetX(qreal v) { if (changeLook(m_offsetX, v)) emit shapeChanged(); }
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal v) { if (changeLook(m_offsetY, v)) emit shapeChanged(); }
    qreal margin() const { return m_margin; }
    void setMargin(qreal v) { if (changeLook(m_margin, v)) emit shapeChanged(); }

    // The shadow of a rounded rectangle on a transparent canvas of `canvas`
    // pixels; the shape is `shape` (in canvas pixels) blurred by `blurRadius`.
    static QImage render(QSize canvas, const QRectF &shape, qreal cornerRadius, qreal blurRadius,
                         const QColor &color);

signals:
    void shapeChanged();

protected:
    Picture draw(const QSizeF &size, qreal dpr) const override;

private:
    QColor m_color = QColor(0, 0, 0, 40);
    qreal m_radius = 0;
    qreal m_blur = 8;
    qreal m_spread = 0;
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
    qreal m_margin = 0;
};

} // namespace shop
