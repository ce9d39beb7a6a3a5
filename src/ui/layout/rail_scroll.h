#pragma once
// Horizontal rails of tiles (product rails, category strips) inside pages that
// scroll vertically: which wheel events move a rail, and where its arrow
// buttons take it.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace shop {

// Where one wheel event over a rail goes.
struct RailWheelStep {
    // True: the rail moves by `pixels`; false: the event goes on to the page.
    bool rail = false;
    // How far the rail's content moves; positive towards its end.
    double pixels = 0;
};

// A vertical wheel scrolls the page wherever the pointer is. The rail takes a
// sideways wheel or touchpad swipe (more sideways than vertical), and Shift
// with the wheel in either direction. With any other modifier held (Ctrl
// zooms) the event is left to the page. A touchpad's pixel delta is used as it
// is; a wheel's notch (120 units) moves `notchPixels`.
RailWheelStep railWheelStep(QPoint angleDelta, QPoint pixelDelta, Qt::KeyboardModifiers modifiers,
                            double notchPixels);

// Where an arrow button takes the rail's content from `contentX`: a view's
// width on in `direction` (−1 back, +1 on), less one tile so that the last
// tile seen stays in view, but at least one tile; kept within [minX, maxX].
double railPageTarget(double contentX, int direction, double viewWidth, double stride, double minX, double maxX);

// Put inside a rail and point `target` at its horizontal ListView (or any
// Flickable): every wheel event that reaches the view goes the way
// railWheelStep says, never to the view's own wheel handling.
class RailScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    // One tile and the gap after it.
    Q_PROPERTY(double stride READ stride WRITE setStride NOTIFY strideChanged)
public:
    static constexpr double notchPixels = 96;

    using QObject::QObject;
    ~RailScroll() override;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    double stride() const { return m_stride; }
    void setStride(double stride);

    // The content position the arrow in `direction` leads to.
    Q_INVOKABLE double pageTarget(int direction) const;

signals:
    void targetChanged();
    void strideChanged();
    // The wheel moved the rail.
    void wheelScrolled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double contentX() const;
    double minX() const;
    double maxX() const;

    QPointer<QQuickItem> m_target;
    double m_stride = 0;
};

} // namespace shop
