/*
 * Gives each TreeLayer its own accessibility interface, which works out its children afresh on
 * every query instead of storing them. The first layer constructed registers a factory, through
 * which Qt then obtains the interface for a layer. Child count, lookup by index and hit testing
 * all go through one list, and that list is empty while the layer is covered or a modal popup is
 * open. A change of `covered` also sends a reorder event, so that a reader asks for the children
 * again.
 */
#include "tree_layer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

namespace shop {

namespace {

// Whether Qt puts `item` in the tree itself (rather than only its items):
// items carry an `Accessible` attached object once they set one of its
// properties or are controls under a screen reader; ignored ones do not count.
bool inTree(QQuickItem *item)
{
    // The attached object is a QObject child of the item, so `children()` is searched here, not
    // `childItems()`.
    for (QObject *child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return !child->property("ignored").toBool();
    }
    return false;
}

// Collects the nearest descendants that are in the tree. An item outside the tree is replaced by
// its own descendants: a plain Item holding two buttons yields both buttons. The search stops at
// an item in the tree, since what lies below belongs to that item's interface.
void treeChildren(QQuickItem *item, QList<QQuickItem *> &out)
{
    for (QQuickItem *child : item->childItems()) {
        if (inTree(child))
            out << child;
        else
            treeChildren(child, out);
    }
}

class TreeLayerAccessible : public QAccessibleObject {
public:
    explicit TreeLayerAccessible(TreeLayer *layer) : QAccessibleObject(layer) {}

    TreeLayer *layer() const { return static_cast<TreeLayer *>(object()); }

    QWindow *window() const override { return layer()->window(); }

    QList<QQuickItem *> items() const
    {
        QList<QQuickItem *> out;
        if (!layer()->hiddenFromTree())
            treeChildren(layer(), out);
        return out;
    }

    QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = layer()->window();
        // The upward counterpart of treeChildren: ancestors outside the tree are skipped, and the
        // window's content item is answered by the window itself.
        for (QQuickItem *item = layer()->parentItem(); item; item = item->parentItem()) {
            if (window && item == window->contentItem())
                return QAccessible::queryAccessibleInterface(window);
            if (inTree(item))
                return QAccessible::queryAccessibleInterface(item);
        }
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }
    int childCount() const override { return int(items().size()); }
    QAccessibleInterface *child(int index) const override
    {
        // One snapshot serves both the bounds check and the access, as each call to items() walks
        // the scene again.
        const QList<QQuickItem *> list = items();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(items().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QQuickItem *> list = items();
        // Backwards, because later siblings are drawn over earlier ones at equal z, so the topmost
        // match wins.
        for (auto it = list.crbegin(); it != list.crend(); ++it) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(*it);
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !layer()->isVisible() || !layer()->window();
        return state;
    }
    QRect rect() const override
    {
        QQuickWindow *window = layer()->window();
        if (!window)
            return {};
        const QRectF scene = layer()->mapRectToScene(QRectF(0, 0, layer()->width(), layer()->height()));
        return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }
};

QAccessibleInterface *treeLayerFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(TreeLayer::staticMetaObject.className()))
        if (auto *layer = qobject_cast<TreeLayer *>(object))
            return new TreeLayerAccessible(layer);
    return nullptr;
}

} // namespace

bool modalPopupOpen(const QQuickWindow *window)
{
    if (!window)
        return false;
    for (QQuickItem *child : window->contentItem()->childItems()) {
        if (!child->inherits("QQuickOverlay"))
            continue;
        // A popup's own item doesn't count; a visible overlay child of another class does.
        for (QQuickItem *layer : child->childItems()) {
            if (layer->isVisible() && !layer->inherits("QQuickPopupItem"))
                return true;
        }
    }
    return false;
}

TreeLayer::TreeLayer(QQuickItem *parent) : QQuickItem(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(treeLayerFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void TreeLayer::setCovered(bool covered)
{
    if (m_covered == covered)
        return;
    // Stored before the event goes out, because a reader may query the children while handling it.
    m_covered = covered;
    emit coveredChanged();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

bool TreeLayer::hiddenFromTree() const { return m_covered || modalPopupOpen(window()); }

} // namespace shop
