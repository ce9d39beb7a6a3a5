#include "focus_follower.h"

#include <QGuiApplication>
#include <QTimer>
#include <algorithm>

namespace shop {

double revealOffset(double offset, double viewSize, double itemStart, double itemSize, double margin,
                    double minOffset, double maxOffset)
{
    double target = offset;
    const double itemEnd = itemStart + itemSize;
    if (itemSize + 2 * margin > viewSize)
        target = itemStart - margin;
    else if (itemStart - margin < offset)
        target = itemStart - margin;
    else if (itemEnd + margin > offset + viewSize)
        target = itemEnd + margin - viewSize;
    return std::clamp(target, minOffset, std::max(minOffset, maxOffset));
}

namespace {

double number(const QObject *object, const char *name) { return object->property(name).toDouble(); }

// One axis of a Flickable, by the names of its properties.
struct FlickAxis {
    const char *offset;
    const char *size;
    const char *contentSize;
    const char *origin;
    const char *leadingMargin;
    const char *trailingMargin;
};

constexpr FlickAxis horizontalAxis{"contentX", "width", "contentWidth", "originX", "leftMargin", "rightMargin"};
constexpr FlickAxis verticalAxis{"contentY", "height", "contentHeight", "originY", "topMargin", "bottomMargin"};

// Scrolls `flickable` along `axis` to show [start, start + size) of its
// content; `visible` is how much of the view's size is not covered.
void revealAlong(QQuickItem *flickable, const FlickAxis &axis, double start, double size, double visible, double margin)
{
    const double viewSize = number(flickable, axis.size);
    const double contentSize = number(flickable, axis.contentSize);
    if (contentSize <= viewSize || visible <= 0)
        return;
    const double origin = number(flickable, axis.origin);
    const double minOffset = origin - number(flickable, axis.leadingMargin);
    const double maxOffset = origin + contentSize + number(flickable, axis.trailingMargin) - viewSize;
    const double offset = number(flickable, axis.offset);
    const double target = revealOffset(offset, std::min(viewSize, visible), start, size, margin, minOffset, maxOffset);
    if (!qFuzzyCompare(target + 1, offset + 1))
        flickable->setProperty(axis.offset, target);
}

} // namespace

FocusFollower::~FocusFollower() = default;

void FocusFollower::setScope(QQuickItem *scope)
{
    if (m_scope == scope)
        return;
    if (m_scope)
        disconnect(m_windowChange);
    m_scope = scope;
    if (m_scope)
        m_windowChange = connect(m_scope, &QQuickItem::windowChanged, this, &FocusFollower::watchWindow);
    watchWindow();
    emit scopeChanged();
}

void FocusFollower::setMargin(double margin)
{
    if (qFuzzyCompare(m_margin, margin))
        return;
    m_margin = margin;
    emit marginChanged();
}

void FocusFollower::setBottomInset(double inset)
{
    if (qFuzzyCompare(m_bottomInset + 1, inset + 1))
        return;
    m_bottomInset = inset;
    emit bottomInsetChanged();
}

void FocusFollower::watchWindow()
{
    QQuickWindow *window = m_scope ? m_scope->window() : nullptr;
    if (window == m_window)
        return;
    disconnect(m_focusChange);
    m_window = window;
    if (m_window)
        m_focusChange = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &FocusFollower::focusMoved);
}

void FocusFollower::focusMoved()
{
    // A click moves the focus to where the pointer is, which is in sight.
    if (!m_window || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    QQuickItem *focused = m_window->activeFocusItem();
    if (!focused || !m_scope || !m_scope->isAncestorOf(focused))
        return;
    reveal(focused);
    // A list or grid measures its content by the items it has made; the
    // scroll may make more and find the end farther on, so look again once
    // they are laid out.
    QTimer::singleShot(80, this, [this, item = QPointer<QQuickItem>(focused)] {
        if (item && m_window && m_window->activeFocusItem() == item)
            reveal(item);
    });
}

void FocusFollower::reveal(QQuickItem *item) const
{
    if (!item || !item->window())
        return;
    const double windowBottom = item->window()->height() - m_bottomInset;
    for (QQuickItem *outer = item->parentItem(); outer; outer = outer->parentItem()) {
        if (!outer->inherits("QQuickFlickable"))
            continue;
        auto *content = outer->property("contentItem").value<QQuickItem *>();
        if (!content || !content->isAncestorOf(item))
            continue;
        const QRectF rect = content->mapRectFromItem(item, QRectF(0, 0, item->width(), item->height()));
        revealAlong(outer, horizontalAxis, rect.x(), rect.width(), outer->width(), m_margin);
        const double top = outer->mapToScene(QPointF(0, 0)).y();
        revealAlong(outer, verticalAxis, rect.y(), rect.height(), windowBottom - top, m_margin);
    }
}

} // namespace shop
