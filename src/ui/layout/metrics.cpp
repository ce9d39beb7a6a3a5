/*
 * Forwards every call unchanged to LayoutMetrics and keeps no numbers of its own, so a change to a
 * width or inset rule there carries through here.
 */
#include "metrics.h"
#include "core/layout_metrics.h"

namespace shop {

double Metrics::tabletWidth() const { return LayoutMetrics::tabletWidth; }
double Metrics::wideWidth() const { return LayoutMetrics::wideWidth; }
double Metrics::contentWidth() const { return LayoutMetrics::contentWidth; }
bool Metrics::isTablet(double width) const { return LayoutMetrics::isTablet(width); }
bool Metrics::isWide(double width) const { return LayoutMetrics::isWide(width); }
double Metrics::inset(double width) const { return LayoutMetrics::inset(width); }

} // namespace shop
