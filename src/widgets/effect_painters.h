#pragma once
// Painted layers of the decorative effects. Each is its own texture, so its
// repaints never repaint the views around it.
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace shop {

// The three drifting colour blobs, added onto `base` (the surface they light
// up; transparent when the owner paints its own ground).
class MeshPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double t READ t WRITE setT NOTIFY tChanged)
    Q_PROPERTY(QColor base READ base WRITE setBase NOTIFY baseChanged)
public:
    explicit MeshPainter(QQuickItem *parent = nullptr);
    double t() const { return m_t; }
    void setT(double t);
    QColor base() const { return m_base; }
    void setBase(const QColor &base);
    void paint(QPainter *painter) override;
signals:
    void tChanged();
    void baseChanged();
protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
private:
    double m_t = 0;
    QColor m_base = Qt::transparent;
};

// The fixed grain: white dots of the shared point set, stretched to the item's
// size; repainted only when the size changes. Its strength is the item's opacity.
class NoisePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit NoisePainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
};

// The light streak over a button face, clipped to the face's rounded corners.
// Repaints only while the streak moves.
class ShinePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double t READ t WRITE setT NOTIFY tChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit ShinePainter(QQuickItem *parent = nullptr);
    double t() const { return m_t; }
    void setT(double t);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    void paint(QPainter *painter) override;
signals:
    void tChanged();
    void radiusChanged();
protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
private:
    double m_t = 0;
    double m_radius = 14;
};

} // namespace shop
