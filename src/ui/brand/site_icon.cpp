/*
 * Renders a named SVG icon into an image and recolours it. Setting the name resolves its resource
 * path, and each changed property asks for a redraw; draw() then sizes a square for the screen's
 * pixel ratio and leaves the picture to render(). Parsed drawings come from a cache common to all
 * items, so tint and size are applied per picture.
 */
#include "site_icon.h"
#include "icon_set.h"

#include <QCache>
#include <QPainter>
#include <QSvgRenderer>
#include <QQuickWindow>
#include <cmath>

namespace shop {

namespace {

// Parsed drawings, shared by every icon on screen.
QSvgRenderer *drawingFor(const QString &resource)
{
    // Each entry has the default cost of 1, so at most 128 drawings are held. The cache owns them
    // and may delete one on a later insert, so callers must not keep the pointer.
    static QCache<QString, QSvgRenderer> cache(128);
    if (QSvgRenderer *renderer = cache.object(resource))
        return renderer;
    auto *renderer = new QSvgRenderer(resource);
    if (!renderer->isValid()) {
        delete renderer;
        return nullptr;
    }
    cache.insert(resource, renderer);
    return cache.object(resource);
}

} // namespace

SiteIcon::SiteIcon(QQuickItem *parent) : TextureItem(parent)
{
    setImplicitSize(m_size, m_size);
}

void SiteIcon::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    // Set before the signal, because `known` reads it and shares nameChanged.
    m_resource = IconSet::resourcePath(name);
    emit nameChanged();
    redraw();
}

void SiteIcon::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    redraw();
}

void SiteIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    redraw();
}

QImage SiteIcon::render(const QString &name, QSize pixels, const QColor &color)
{
    const QString resource = IconSet::resourcePath(name);
    if (resource.isEmpty() || pixels.isEmpty())
        return {};
    QSvgRenderer *drawing = drawingFor(resource);
    if (!drawing)
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    // Source-in keeps the alpha already painted and takes the colour from the fill, scaled by that
    // alpha, so smooth edges survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

TextureItem::Picture SiteIcon::draw(const QSizeF &size, qreal dpr) const
{
    const qreal side = std::min(size.width(), size.height());
    if (m_resource.isEmpty() || side <= 0)
        return {};
    // Rounded up so that no device pixel is lost: a side of 15 at a ratio of 1.25 is 18.75, hence
    // 19 pixels.
    const QSize pixels(int(std::ceil(side * dpr)), int(std::ceil(side * dpr)));
    QImage image = render(m_name, pixels, m_color);
    image.setDevicePixelRatio(dpr);
    // Centred in the longer direction: in a 40 × 24 item the square starts at x = 8.
    return {image, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side), {}};
}

} // namespace shop
