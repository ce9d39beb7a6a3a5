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

ViewCover coverOf(const QSizeF &view, const QList<QRectF> &above)
{
    ViewCover cover;
    const double middle = view.height() / 2;
    for (const QRectF &rect : above) {
        const double across = std::min(rect.right(), view.width()) - std::max(rect.left(), 0.0);
        if (rect.isEmpty() || across < 0.6 * view.width())
            continue;
        if (rect.top() <= 1 && rect.bottom() > 0 && rect.bottom() < middle)
            cover.top = std::max(cover.top, rect.bottom());
        else if (rect.bottom() >= view.height() - 1 && rect.top() > middle && rect.top() < view.height())
            cover.bottom = std::max(cover.bottom, view.height() - rect.top());
    }
    return cover;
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
// content in the part of the view from `lead` to `visible` (the rest is
// covered).
void revealAlong(QQuickItem *flickable, const FlickAxis &axis, double start, double size, double lead, double visible,
                 double margin)
{
    const double viewSize = number(flickable, axis.size);
    const double contentSize = number(flickable, axis.contentSize);
    const double origin = number(flickable, axis.origin);
    // The margins scroll too: a view whose few items fit, but not with the
    // room above them (a header drawn in its top margin), still scrolls.
    const double minOffset = origin - number(flickable, axis.leadingMargin);
    const double maxOffset = origin + contentSize + number(flickable, axis.trailingMargin) - viewSize;
    if (maxOffset <= minOffset || visible <= 0)
        return;
    const double offset = number(flickable, axis.offset);
    visible = std::min(viewSize, visible);
    if (visible - lead <= 0)
        lead = 0;
    const double target =
        revealOffset(offset + lead, visible - lead, start, size, margin, minOffset + lead, maxOffset + lead) - lead;
    if (!qFuzzyCompare(target + 1, offset + 1))
        flickable->setProperty(axis.offset, target);
}

// The rects, in `view`'s coordinates, of the items drawn over it up to
// `scope`: the later (or higher) siblings of the view and of each item
// around it, those shown.
QList<QRectF> drawnOver(QQuickItem *view, QQuickItem *scope)
{
    QList<QRectF> rects;
    for (QQuickItem *inner = view; inner && inner != scope; inner = inner->parentItem()) {
        QQuickItem *parent = inner->parentItem();
        if (!parent)
            break;
        const QList<QQuickItem *> siblings = parent->childItems();
        const qsizetype at = siblings.indexOf(inner);
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            QQuickItem *sibling = siblings[i];
            const bool over = sibling->z() > inner->z() || (sibling->z() == inner->z() && i > at);
            if (sibling == inner || !over || !sibling->isVisible() || sibling->opacity() <= 0.01)
                continue;
            rects << view->mapRectFromItem(sibling, QRectF(0, 0, sibling->width(), sibling->height()));
        }
    }
    return rects;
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
        revealAlong(outer, horizontalAxis, rect.x(), rect.width(), 0, outer->width(), m_margin);
        const double top = outer->mapToScene(QPointF(0, 0)).y();
        const ViewCover cover = coverOf(outer->size(), drawnOver(outer, m_scope));
        revealAlong(outer, verticalAxis, rect.y(), rect.height(), cover.top,
                    std::min(windowBottom - top, outer->height() - cover.bottom), m_margin);
    }
}

} // namespace shop
