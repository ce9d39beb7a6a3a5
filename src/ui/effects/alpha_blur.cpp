/*
 * Turns a shape's coverage into a soft one-colour shadow. The mask's alpha is copied into an
 * integer plane, which boxPass blurs in place, row by row and then column by column, three times
 * over. The blurred values, scaled by the colour's own alpha, become the alpha of the returned
 * image. Since that image is no larger than the mask, a blur that should show beyond the shape
 * needs empty margin in the mask.
 */
#include "alpha_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace shop {

namespace {

// One horizontal or vertical pass of a box blur over an alpha plane.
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
        // The line is copied first because the plane is overwritten while later sums still need
        // the old values.
        for (int i = 0; i < length; ++i)
            line[i] = plane[start + i * step];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            plane[start + i * step] = sum / window;
            const int out = i - radius;
            const int in = i + radius + 1;
            // Slides the window by one pixel, so the cost doesn't grow with the radius. Pixels
            // beyond the ends count as 0, which fades the shape there.
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}

} // namespace

QImage blurredShadow(const QImage &coverage, qreal blurRadius, const QColor &color)
{
    if (coverage.isNull())
        return {};
    const QImage mask = coverage.format() == QImage::Format_Alpha8
        ? coverage : coverage.convertToFormat(QImage::Format_Alpha8);
    const int w = mask.width();
    const int h = mask.height();
    std::vector<int> plane(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            plane[size_t(y) * w + x] = row[x];
    }
    const qreal sigma = blurRadius / 2;
    // Three boxes of radius r have the variance ((2r + 1)² − 1) / 4; setting that to sigma² gives
    // r. A blur radius of 8 has sigma 4, and (√65 − 1) / 2 = 3.53 rounds to 4.
    const int box = sigma > 0.25 ? std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2))) : 0;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(plane, w, h, box, true);
        boxPass(plane, w, h, box, false);
    }
    QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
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

} // namespace shop
