#pragma once
// `Navigation`: the router of the window an item is shown in, as an attached
// property (`Navigation.router.push(Routes.cart())`). Every window has a
// router of its own, which the window offers as its property "router"; the
// attached object follows its item through every change of window. Outside a
// window, or in one without a router, `router` is null.
#include "router.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace shop {

class NavigationAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(shop::Router *router READ router NOTIFY routerChanged)
public:
    // Follows the window of `owner`: an item, or a window itself.
    explicit NavigationAttached(QObject *owner);

    Router *router() const { return m_router; }

signals:
    void routerChanged();

private slots:
    void readRouter();

private:
    void follow(QQuickWindow *window);

    QPointer<QQuickWindow> m_window;
    QPointer<Router> m_router;
    QMetaObject::Connection m_routerLink;
};

class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Navigation only gives attached properties")
    QML_ATTACHED(shop::NavigationAttached)
public:
    using QObject::QObject;
    static NavigationAttached *qmlAttachedProperties(QObject *object) { return new NavigationAttached(object); }
};

} // namespace shop
