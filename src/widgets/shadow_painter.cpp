#include "shadow_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>
#include <vector>

namespace shop {

namespace {

// One horizontal or vertical pass of a box blur over an 8-bit alpha plane.
void boxPass(std::vector<int> &plane, int width, int height, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int step = horizontal ? 1 : width;
    std::vector<int> line(length);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const int start = horizontal ? l * width : l;
        for (int i = 0; i < length; ++i)
            line[i] = plane[start + i * step];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            plane[start + i * step] = sum / window;
            const int out = i - radius;
            const int in = i + radius + 1;
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}

} // namespace

ShadowPainter::ShadowPainter(QQuickItem *parent) : QQuickPaintedItem(parent) {}

QImage ShadowPainter::render(QSize canvas, const QRectF &shape, qreal cornerRadius, qreal blurRadius,
                             const QColor &color)
{
    if (canvas.isEmpty())
        return {};
    QImage mask(canvas, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const qreal r = std::min(cornerRadius, std::min(shape.width(), shape.height()) / 2);
        path.addRoundedRect(shape, r, r);
        painter.fillPath(path, QColor(0, 0, 0, 255));
    }
    const int w = canvas.width();
    const int h = canvas.height();
    std::vector<int> plane(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            plane[size_t(y) * w + x] = row[x];
    }
    // Three box passes approximate a Gaussian of sigma = blur / 2.
    const qreal sigma = blurRadius / 2;
    const int box = sigma > 0.25 ? std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2))) : 0;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(plane, w, h, box, true);
        boxPass(plane, w, h, box, false);
    }
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    const QRgb rgb = color.rgb();
    const int alpha = color.alpha();
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = plane[size_t(y) * w + x] * alpha / 255;
            row[x] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), a));
        }
    }
    return image;
}

void ShadowPainter::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0 || m_color.alpha() == 0)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize canvas(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    const QString key = QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height());
    if (key != m_cacheKey) {
        QRectF shape(m_margin, m_margin, width() - 2 * m_margin, height() - 2 * m_margin);
        shape.translate(m_offsetX, m_offsetY);
        shape.adjust(-m_spread, -m_spread, m_spread, m_spread);
        const QRectF scaled(shape.x() * dpr, shape.y() * dpr, shape.width() * dpr, shape.height() * dpr);
        m_cache = render(canvas, scaled, m_radius * dpr, m_blur * dpr, m_color);
        m_cacheKey = key;
    }
    painter->drawImage(QRectF(0, 0, width(), height()), m_cache);
}

} // namespace shop
