#pragma once
// The lit "studio" every product and category picture stands in: its ground.
#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace shop {

// The studio's ground in a `size` box, unclipped: the dark diagonal gradient,
// and unless `mini` the floor shadow, the top light and the `accent` glow.
void paintStudioGround(QPainter &painter, const QSizeF &size, const QColor &accent, bool mini);

} // namespace shop
