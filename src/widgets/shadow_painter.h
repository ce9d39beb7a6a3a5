#pragma once
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace shop {

// A soft drop shadow of a rounded rectangle, painted on the CPU so that it
// looks the same with or without a GPU. The item covers the shadow's whole
// extent: the casting shape is the item's rectangle shrunk by `margin` on every
// side, then moved by (offsetX, offsetY) and grown by `spread`; `blur` is the
// blur radius (twice the Gaussian sigma). SoftShadow.qml sizes it around a card.
class ShadowPainter : public QQuickPaintedItem {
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
    void setColor(const QColor &c) { set(m_color, c); }
    qreal radius() const { return m_radius; }
    void setRadius(qreal v) { set(m_radius, v); }
    qreal blur() const { return m_blur; }
    void setBlur(qreal v) { set(m_blur, v); }
    qreal spread() const { return m_spread; }
    void setSpread(qreal v) { set(m_spread, v); }
    qreal offsetX() const { return m_offsetX; }
    void setOffsetX(qreal v) { set(m_offsetX, v); }
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal v) { set(m_offsetY, v); }
    qreal margin() const { return m_margin; }
    void setMargin(qreal v) { set(m_margin, v); }

    void paint(QPainter *painter) override;

    // The shadow of a rounded rectangle on a transparent canvas of `canvas`
    // pixels; the shape is `shape` (in canvas pixels) blurred by `blurRadius`.
    static QImage render(QSize canvas, const QRectF &shape, qreal cornerRadius, qreal blurRadius,
                         const QColor &color);

signals:
    void shapeChanged();

private:
    template <class T>
    void set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        m_cacheKey.clear();
        emit shapeChanged();
        update();
    }

    QColor m_color = QColor(0, 0, 0, 40);
    qreal m_radius = 0;
    qreal m_blur = 8;
    qreal m_spread = 0;
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
    qreal m_margin = 0;
    QImage m_cache;
    QString m_cacheKey;
};

} // namespace shop
