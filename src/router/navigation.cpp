/*
 * Keeps the attached object's router in step with the window its owner belongs to. An item is
 * followed again on every window change, a window owner just once. follow() moves the notify
 * connection to the new window and ends in readRouter(), which looks the router up by property
 * name and emits only when it differs.
 */
#include "navigation.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace shop {

namespace {
const char *const kRouterProperty = "router";
}

NavigationAttached::NavigationAttached(QObject *owner) : QObject(owner)
{
    if (auto *window = qobject_cast<QQuickWindow *>(owner)) {
        follow(window);
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(owner);
    if (!item)
        return;
    connect(item, &QQuickItem::windowChanged, this, &NavigationAttached::follow);
    follow(item->window());
}

void NavigationAttached::follow(QQuickWindow *window)
{
    // Otherwise the notify signal of the window left behind would go on triggering readRouter().
    disconnect(m_routerLink);
    m_routerLink = {};
    m_window = window;
    // A window may be handed its router after its items were made: the
    // router is read again whenever the window says it changed.
    const int index = window ? window->metaObject()->indexOfProperty(kRouterProperty) : -1;
    if (index >= 0) {
        const QMetaProperty property = window->metaObject()->property(index);
        if (property.hasNotifySignal()) {
            // The slot is found by its text signature, so renaming readRouter() means changing
            // this string too.
            const QMetaMethod reread = staticMetaObject.method(staticMetaObject.indexOfSlot("readRouter()"));
            m_routerLink = connect(window, property.notifySignal(), this, reread);
        }
    }
    readRouter();
}

void NavigationAttached::readRouter()
{
    Router *router = m_window ? qobject_cast<Router *>(m_window->property(kRouterProperty).value<QObject *>()) : nullptr;
    if (router == m_router.data())
        return;
    m_router = router;
    emit routerChanged();
}

} // namespace shop
