#include "texture_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>
#include <array>
#include <cmath>

namespace shop {

namespace {

// The nine source and target rectangles of a nine-patch, row by row; the
// plain picture is the middle one alone.
struct Slices {
    std::array<QRectF, 9> source;
    std::array<QRectF, 9> target;
};

Slices slice(const QSize &image, const QRectF &target, const QMarginsF &stretch, qreal dpr)
{
    const std::array<qreal, 4> sx{0, stretch.left(), image.width() - stretch.right(), qreal(image.width())};
    const std::array<qreal, 4> sy{0, stretch.top(), image.height() - stretch.bottom(), qreal(image.height())};
    const std::array<qreal, 4> tx{target.left(), target.left() + stretch.left() / dpr,
                                  target.right() - stretch.right() / dpr, target.right()};
    const std::array<qreal, 4> ty{target.top(), target.top() + stretch.top() / dpr,
                                  target.bottom() - stretch.bottom() / dpr, target.bottom()};
    Slices s;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            s.source[row * 3 + col] = QRectF(QPointF(sx[col], sy[row]), QPointF(sx[col + 1], sy[row + 1]));
            s.target[row * 3 + col] = QRectF(QPointF(tx[col], ty[row]), QPointF(tx[col + 1], ty[row + 1]));
        }
    }
    return s;
}

} // namespace

QImage transparentCanvas(const QSizeF &size, qreal dpr)
{
    QImage image(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

QImage TextureItem::snapshot(const QSizeF &size) const
{
    QImage out(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const Picture picture = draw(size, 1.0);
    if (picture.image.isNull())
        return out;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (picture.stretch.isNull()) {
        painter.drawImage(picture.target, picture.image);
        return out;
    }
    const Slices s = slice(picture.image.size(), picture.target, picture.stretch, 1.0);
    for (int i = 0; i < 9; ++i)
        painter.drawImage(s.target[i], picture.image, s.source[i]);
    return out;
}

TextureItem::TextureItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void TextureItem::redraw()
{
    m_stale = true;
    polish();
}

void TextureItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

void TextureItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        redraw();
    else if (change == ItemVisibleHasChanged && value.boolValue && m_stale)
        polish();
}

void TextureItem::updatePolish()
{
    // A hidden item (the other layout's glass, a collapsed part) draws when
    // it is first shown.
    if (!m_stale || !window() || !isVisible())
        return;
    m_stale = false;
    m_pending = draw(size(), window()->effectiveDevicePixelRatio());
    // An image keeps the paint engine that drew on it, with its path and
    // clip buffers, for as long as it lives, and the texture would keep the
    // image: a picture drawn for this item alone is uploaded as a copy of its
    // pixels, which has none. (One shared with a cache of pictures is not.)
    if (m_pending.image.isDetached())
        m_pending.image = m_pending.image.copy();
    m_fresh = true;
    update();
}

QSGNode *TextureItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (!m_fresh) {
        if (!old && m_shown && !m_stale) {
            // The scene graph dropped our nodes and their texture: draw again.
            m_shown = false;
            QMetaObject::invokeMethod(this, &TextureItem::redraw, Qt::QueuedConnection);
        }
        return old;
    }
    m_fresh = false;
    if (m_pending.image.isNull()) {
        delete old;
        m_shown = false;
        return nullptr;
    }
    // The root is a transform node (identity), not a plain node: the software
    // renderer finds the position of children added to an existing subtree
    // through their parent's recorded state, and it records none for a plain
    // node, so pictures redrawn later would land in the window's top left
    // corner.
    QSGNode *root = old ? old : new QSGTransformNode;
    while (QSGNode *child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    const qreal dpr = m_pending.image.devicePixelRatio() > 0 ? m_pending.image.devicePixelRatio() : 1.0;
    QSGTexture *texture = window()->createTextureFromImage(m_pending.image);
    const bool nine = !m_pending.stretch.isNull();
    const Slices s = slice(m_pending.image.size(), m_pending.target, m_pending.stretch, dpr);
    for (int i = nine ? 0 : 4; i < (nine ? 9 : 5); ++i) {
        QSGImageNode *node = window()->createImageNode();
        node->setFiltering(QSGTexture::Linear);
        node->setTexture(texture);
        node->setOwnsTexture(root->childCount() == 0);
        node->setSourceRect(nine ? s.source[i] : QRectF(QPointF(0, 0), m_pending.image.size()));
        node->setRect(nine ? s.target[i] : m_pending.target);
        root->appendChildNode(node);
    }
    m_pending = Picture();
    m_shown = true;
    return root;
}

} // namespace shop
