/*
 * Keeps the width of the window an item is in and derives the other values from it at each read.
 * The constructor and every later change of window go through follow, which swaps the width
 * connection and passes the current width to setWidth, where it is stored and announced.
 */
#include "window_metrics.h"
#include "core/layout_metrics.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace shop {

WindowMetricsAttached::WindowMetricsAttached(QObject *owner) : QObject(owner)
{
    auto *item = qobject_cast<QQuickItem *>(owner);
    if (!item)
        return;
    connect(item, &QQuickItem::windowChanged, this, &WindowMetricsAttached::follow);
    follow(item->window());
}

bool WindowMetricsAttached::tablet() const { return LayoutMetrics::isTablet(m_width); }
bool WindowMetricsAttached::wide() const { return LayoutMetrics::isWide(m_width); }
double WindowMetricsAttached::inset() const { return LayoutMetrics::inset(m_width); }
double WindowMetricsAttached::navInset() const { return LayoutMetrics::navInset(m_width); }

void WindowMetricsAttached::follow(QQuickWindow *window)
{
    // Otherwise a window the item has left would go on overwriting the width.
    disconnect(m_widthLink);
    m_widthLink = {};
    if (window)
        m_widthLink = connect(window, &QWindow::widthChanged, this, [this](int width) { setWidth(width); });
    setWidth(window ? window->width() : 0);
}

void WindowMetricsAttached::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    emit changed();
}

} // namespace shop
