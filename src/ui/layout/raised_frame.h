#pragma once
// An item drawn above the whole window, over the place of `source`: what it
// draws there (a focus ring) is not cut by a list, a rail or a card that
// clips its content around the source, nor hidden under the page's bars.
// It moves, fades and hides with its source, frame by frame, and goes
// away with it.
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace shop {

class RaisedFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)
public:
    explicit RaisedFrame(QQuickItem *parent = nullptr);
    ~RaisedFrame() override;

    QQuickItem *source() const { return m_source; }
    void setSource(QQuickItem *source);

signals:
    void sourceChanged();

private:
    void watch();
    void follow();

    QPointer<QQuickItem> m_source;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace shop
