#pragma once
// Base of the views drawn once on the CPU and then shown as a texture: the
// picture is drawn on the GUI thread when the item's look or size changes,
// uploaded once and dropped, so an item holds one texture and no image.
#include <QImage>
#include <QMarginsF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace shop {

// A transparent premultiplied image of `size` units at `dpr` device pixels
// per unit: what a TextureItem's picture is painted on.
QImage transparentCanvas(const QSizeF &size, qreal dpr);

class TextureItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit TextureItem(QQuickItem *parent = nullptr);

    // What `draw` gives: the image and where it goes in item coordinates. A
    // picture with `stretch` (device pixels of the image) is a nine-patch:
    // its corners keep their size and its edges and middle are stretched.
    struct Picture {
        QImage image;
        QRectF target;
        QMarginsF stretch;
    };

    // What the item shows at `size` (one device pixel per unit), composed as
    // the scene graph composes it; for tests and tools.
    QImage snapshot(const QSizeF &size) const;

protected:
    // The picture of the item at `size`, at `dpr` device pixels per unit.
    virtual Picture draw(const QSizeF &size, qreal dpr) const = 0;
    // Asks for a new picture before the next frame.
    void redraw();
    // Sets a field of the look; true, and a new picture is due, when it changed.
    template <class T>
    bool changeLook(T &field, const T &value)
    {
        if (field == value)
            return false;
        field = value;
        redraw();
        return true;
    }

    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    Picture m_pending;
    bool m_stale = true;   // the look changed since the last picture
    bool m_fresh = false;  // m_pending is drawn and not yet shown
    bool m_shown = false;  // our nodes are in the scene graph
};

} // namespace shop
