#pragma once
// Painted layers of the decorative effects. Each is its own texture, so its
// repaints never repaint the views around it.
#include "texture_item.h"

#include <QColor>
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
// size; drawn again only when the size changes. Its strength is the item's opacity.
class NoisePainter : public shop::TextureItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit NoisePainter(QQuickItem *parent = nullptr);
protected:
    Picture draw(const QSizeF &size, qreal dpr) const override;
};

// A rounded card's ground: a gradient from `from` at the top left corner to
// `to` at the bottom right, with the grain over it at `grain` strength.
class DiagonalGradient : public shop::TextureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor from READ from WRITE setFrom NOTIFY lookChanged)
    Q_PROPERTY(QColor to READ to WRITE setTo NOTIFY lookChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(double grain READ grain WRITE setGrain NOTIFY lookChanged)
public:
    explicit DiagonalGradient(QQuickItem *parent = nullptr);
    QColor from() const { return m_from; }
    void setFrom(const QColor &v) { if (changeLook(m_from, v)) emit lookChanged(); }
    QColor to() const { return m_to; }
    void setTo(const QColor &v) { if (changeLook(m_to, v)) emit lookChanged(); }
    double radius() const { return m_radius; }
    void setRadius(double v) { if (changeLook(m_radius, v)) emit lookChanged(); }
    double grain() const { return m_grain; }
    void setGrain(double v) { if (changeLook(m_grain, v)) emit lookChanged(); }
signals:
    void lookChanged();
protected:
    Picture draw(const QSizeF &size, qreal dpr) const override;
private:
    QColor m_from = Qt::black;
    QColor m_to = Qt::black;
    double m_radius = 0;
    double m_grain = 0;
};

// The spinner's three-quarter arc from twelve o'clock, clockwise, with round
// caps; the spinner turns the drawn arc, so it is drawn once.
class SpinnerArc : public shop::TextureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(double stroke READ stroke WRITE setStroke NOTIFY lookChanged)
public:
    explicit SpinnerArc(QQuickItem *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &v) { if (changeLook(m_color, v)) emit lookChanged(); }
    double stroke() const { return m_stroke; }
    void setStroke(double v) { if (changeLook(m_stroke, v)) emit lookChanged(); }
signals:
    void lookChanged();
protected:
    Picture draw(const QSizeF &size, qreal dpr) const override;
private:
    QColor m_color = Qt::white;
    double m_stroke = 2;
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
