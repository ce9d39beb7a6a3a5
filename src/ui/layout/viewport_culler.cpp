/*
 * Scrolling, a resized view and a moved or resized child all lead to update, which works out the
 * opacity of every child of the target afresh. rewire renews the connections when the view or the
 * target is replaced, and watchChildren renews those of the children when the child list changes.
 * Until both view and target are set, update does nothing.
 */
#include "viewport_culler.h"

namespace shop {

bool ViewportCuller::near(qreal top, qreal bottom, qreal viewHeight, qreal reach)
{
    // Both limits are inclusive: with a view 800 high and a reach of 200, a child ending at -200
    // is still near, one starting at 1001 is not.
    return bottom >= -reach && top <= viewHeight + reach;
}

void ViewportCuller::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    rewire();
    emit viewChanged();
}

void ViewportCuller::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    m_target = target;
    rewire();
    emit targetChanged();
}

void ViewportCuller::setReach(qreal reach)
{
    if (qFuzzyCompare(m_reach, reach))
        return;
    m_reach = reach;
    update();
    emit reachChanged();
}

void ViewportCuller::rewire()
{
    for (const auto &c : std::as_const(m_wires))
        disconnect(c);
    m_wires.clear();
    if (m_view) {
        // The content moves, not the view: a Flickable's content item is at
        // -contentY. Any item's position in the view follows from it.
        auto *content = m_view->property("contentItem").value<QQuickItem *>();
        // A view without a content item is followed by its height alone.
        if (content)
            m_wires << connect(content, &QQuickItem::yChanged, this, &ViewportCuller::update);
        m_wires << connect(m_view, &QQuickItem::heightChanged, this, &ViewportCuller::update);
    }
    if (m_target) {
        m_wires << connect(m_target, &QQuickItem::childrenChanged, this, &ViewportCuller::watchChildren);
        m_wires << connect(m_target, &QQuickItem::yChanged, this, &ViewportCuller::update);
    }
    watchChildren();
}

void ViewportCuller::watchChildren()
{
    // Without this, a child that stays in the list would be connected again on each change and run
    // update several times over.
    for (const auto &c : std::as_const(m_childWires))
        disconnect(c);
    m_childWires.clear();
    if (m_target) {
        for (QQuickItem *child : m_target->childItems()) {
            m_childWires << connect(child, &QQuickItem::yChanged, this, &ViewportCuller::update);
            m_childWires << connect(child, &QQuickItem::heightChanged, this, &ViewportCuller::update);
        }
    }
    update();
}

void ViewportCuller::update()
{
    if (!m_view || !m_target)
        return;
    const qreal viewHeight = m_view->height();
    for (QQuickItem *child : m_target->childItems()) {
        // The mapping includes the scroll offset: content at -500 and a child at 700 in it give a
        // top of 200.
        const QRectF r = child->mapRectToItem(m_view, QRectF(0, 0, child->width(), child->height()));
        const bool show = near(r.top(), r.bottom(), viewHeight, m_reach);
        // Opacity changes neither y nor height, so this does not set off another update.
        child->setOpacity(show ? 1.0 : 0.0);
    }
}

} // namespace shop
