#pragma once
// The pieces of a rectangle that lie outside its rounded corners, filled with
// one colour: a rounded clip for the software renderer, which has no masks.
#include "texture_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace shop {

// Laid over content clipped to its rectangle, the caps in the colour of what
// lies around it make the content look clipped to corners of `radius` (only
// the top ones when `bottomCorners` is off). Drawn as a nine-patch: a small
// image whatever the item's size.
class CornerCaps : public shop::TextureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(bool bottomCorners READ bottomCorners WRITE setBottomCorners NOTIFY shapeChanged)
public:
    explicit CornerCaps(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool bottomCorners() const { return m_bottomCorners; }
    void setBottomCorners(bool on);

signals:
    void shapeChanged();

protected:
    Picture draw(const QSizeF &size, qreal dpr) const override;

private:
    QColor m_color = Qt::white;
    qreal m_radius = 0;
    bool m_bottomCorners = true;
};

} // namespace shop
