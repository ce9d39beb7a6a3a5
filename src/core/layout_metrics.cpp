/*
 * Computes the page margin: 1600 wide gives (1600 - 1120) / 2 = 240, 1000 gives 32.
 */
#include "layout_metrics.h"
#include <algorithm>

namespace shop {

double LayoutMetrics::inset(double width)
{
    const double margin = isWide(width) ? 32 : isTablet(width) ? 24 : 16;
    return std::max(margin, (width - contentWidth) / 2);
}

} // namespace shop
