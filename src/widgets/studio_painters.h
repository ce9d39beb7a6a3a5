#pragma once
// The lit "studio" behind products and categories without a photo (or behind
// their photo), painted once per size and accent.
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace shop {

// The frame's ground inside its rounded corners: the dark diagonal gradient,
// and unless `mini` also the floor shadow, the top light and the accent glow.
class StudioBackdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(bool mini READ mini WRITE setMini NOTIFY changed)
public:
    explicit StudioBackdrop(QQuickItem *parent = nullptr);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool mini() const { return m_mini; }
    void setMini(bool mini);
    void paint(QPainter *painter) override;
signals:
    void changed();
protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
private:
    QColor m_accent = QColor::fromRgba(0xFF6366F1);
    double m_radius = 0;
    bool m_mini = false;
};

// The soft dark spot an emoji stands on: an ellipse filled with a radial
// gradient from 0x80020617 in the middle to transparent at the rim.
class StudioFloorSpot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit StudioFloorSpot(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
};

} // namespace shop
