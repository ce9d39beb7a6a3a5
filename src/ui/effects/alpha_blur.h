#pragma once
// The soft shadows drawn on the CPU: a coverage mask blurred and filled with
// one colour.
#include <QColor>
#include <QImage>

namespace shop {

// `coverage` (any format; its alpha is the shape) blurred by `blurRadius`
// pixels — twice the Gaussian sigma, approximated by three box passes — and
// filled with `color`, as a premultiplied ARGB image of the same size.
QImage blurredShadow(const QImage &coverage, qreal blurRadius, const QColor &color);

} // namespace shop
