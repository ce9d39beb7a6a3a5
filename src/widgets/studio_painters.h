#pragma once
// The lit "studio" behind the small product pictures of cart and order rows,
// painted once per size and accent.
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

// The studio's ground in a `size` box, unclipped: the dark diagonal gradient,
// and unless `mini` the floor shadow, the top light and the `accent` glow.
void paintStudioGround(QPainter &painter, const QSizeF &size, const QColor &accent, bool mini);

} // namespace shop
