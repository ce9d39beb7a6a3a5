#pragma once
// Takes the sections of a long scrolling page out of drawing while they lie
// off screen.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace shop {

// Qt Quick draws every item in the scene, on screen or not: a page of many
// sections costs, in every renderer that draws it (the window's, and the layer
// a glass bar blurs), the vertices, uniforms and draw calls of all of them.
// The culler sets the opacity of each child of `target` to 0 while the child
// lies wholly outside the visible part of `view` grown by `reach` above and
// below, and back to 1 when it comes near. Opacity 0 takes an item out of the
// renderers without taking it out of the layout (a hidden item would let its
// column close up), and keeps its objects and state (a rail's scroll position).
// The culler owns the children's opacity: they must not set their own.
class ViewportCuller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The scrolling view (a Flickable); what it shows is its own rectangle.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // The item whose children are culled (the page's column of sections).
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(qreal reach READ reach WRITE setReach NOTIFY reachChanged)
public:
    using QObject::QObject;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    qreal reach() const { return m_reach; }
    void setReach(qreal reach);

    // Whether a child spanning [top, bottom] in the view's coordinates is
    // within `reach` of the view's visible span [0, viewHeight].
    static bool near(qreal top, qreal bottom, qreal viewHeight, qreal reach);

signals:
    void viewChanged();
    void targetChanged();
    void reachChanged();

private:
    void rewire();
    void watchChildren();
    void update();

    QPointer<QQuickItem> m_view;
    QPointer<QQuickItem> m_target;
    qreal m_reach = 0;
    QList<QMetaObject::Connection> m_wires;
    QList<QMetaObject::Connection> m_childWires;
};

} // namespace shop
