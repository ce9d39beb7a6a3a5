#pragma once
// The shop's mark: an isometric cube of three outlined faces in the logo blue,
// and the item that paints it.
#include <QColor>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace shop {

enum class CubeFace { Left, Right, Top };

// The face's corners in pixels of a W × H square.
QPolygonF cubeFace(CubeFace face, QSizeF size);
// Left is the logo colour; right is 0.12 darker; top 0.12 lighter, or 0.25 on a
// dark surface (HSL lightness, clamped).
QColor cubeFaceColor(CubeFace face, bool dark);
QColor cubeOutlineColor(bool dark);

// Paints the cube to fill its square; repaints only when `dark` changes or the
// item is resized.
class CubePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
public:
    explicit CubePainter(QQuickItem *parent = nullptr);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    void paint(QPainter *painter) override;

signals:
    void darkChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    bool m_dark = false;
};

} // namespace shop
