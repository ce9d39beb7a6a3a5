#pragma once
// Keeps the item with the keyboard focus in sight: when Tab (or anything but
// a click) moves the focus onto an item inside a page, a list, a grid or a
// rail, every Flickable around it, innermost first, scrolls just far enough
// to show the item whole, with a margin, clear of the bars drawn over the
// view's top and bottom.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace shop {

// Along one axis of a view: where the content must stand (its offset, as a
// Flickable's contentX or contentY) so that an item at [itemStart, itemStart
// + itemSize) in content coordinates shows whole, `margin` clear of the
// view's edges, the view showing [offset, offset + viewSize). An item
// already in sight leaves the offset alone; one above or before the view is
// brought to its start, one below or after to its end; one larger than the
// view shows its start. The result stays within [minOffset, maxOffset].
double revealOffset(double offset, double viewSize, double itemStart, double itemSize, double margin,
                    double minOffset, double maxOffset);

// How much of a view's height is hidden under what floats over its two ends:
// a page's glass bar over the top, an action bar over the bottom. `above`
// holds the rects, in the view's coordinates, of the items drawn over the
// view; one counts when it spans most of the view's width and rests on its
// top edge (ending above the middle) or on its bottom edge (starting below
// the middle). Anything else over the view (a button, a whole-page layer)
// covers nothing here.
struct ViewCover {
    double top = 0;
    double bottom = 0;
};
ViewCover coverOf(const QSizeF &view, const QList<QRectF> &above);

// Follows the window's focus inside `scope`. `bottomInset` is the height of
// what floats over the bottom of the window there (the narrow shell's tab
// bar): an item under it counts as out of sight.
class FocusFollower : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY marginChanged)
    Q_PROPERTY(double bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)
public:
    using QObject::QObject;
    ~FocusFollower() override;

    QQuickItem *scope() const { return m_scope; }
    void setScope(QQuickItem *scope);
    double margin() const { return m_margin; }
    void setMargin(double margin);
    double bottomInset() const { return m_bottomInset; }
    void setBottomInset(double inset);

    // Scrolls the Flickables around `item` to show it (what a focus change
    // does); public for the views that move the focus themselves.
    Q_INVOKABLE void reveal(QQuickItem *item) const;

signals:
    void scopeChanged();
    void marginChanged();
    void bottomInsetChanged();

private:
    void watchWindow();
    void focusMoved();

    QPointer<QQuickItem> m_scope;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowChange;
    QMetaObject::Connection m_focusChange;
    double m_margin = 16;
    double m_bottomInset = 0;
};

} // namespace shop
