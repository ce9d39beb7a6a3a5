#include "raised_frame.h"

#include <QQuickWindow>

namespace shop {

namespace {
// Above the popups' layer (the window's overlay), so that a control inside a
// dialog shows its ring too.
constexpr qreal kRaisedZ = 2'000'000;
} // namespace

RaisedFrame::RaisedFrame(QQuickItem *parent)
    : QQuickItem(parent)
{
    setVisible(false);
}

RaisedFrame::~RaisedFrame() { disconnect(m_frames); }

void RaisedFrame::setSource(QQuickItem *source)
{
    if (m_source == source)
        return;
    for (const auto &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_source = source;
    if (m_source) {
        m_sourceConnections << connect(m_source, &QQuickItem::visibleChanged, this, &RaisedFrame::watch)
                            << connect(m_source, &QQuickItem::windowChanged, this, &RaisedFrame::watch)
                            << connect(m_source, &QObject::destroyed, this, &QObject::deleteLater);
    }
    watch();
    emit sourceChanged();
}

// Follows the source's frames while it is shown in a window; otherwise
// hides and waits.
void RaisedFrame::watch()
{
    QQuickWindow *window = m_source && m_source->isVisible() ? m_source->window() : nullptr;
    if (window != m_window) {
        disconnect(m_frames);
        m_window = window;
        if (m_window) {
            setParentItem(m_window->contentItem());
            setZ(kRaisedZ);
            // After the frame's animations, before it is drawn: the place
            // read then is the one this frame shows.
            m_frames = connect(m_window, &QQuickWindow::afterAnimating, this, &RaisedFrame::follow);
        }
    }
    follow();
    if (m_window)
        m_window->update();
}

void RaisedFrame::follow()
{
    qreal opacity = 1;
    for (QQuickItem *i = m_source; i && opacity > 0; i = i->parentItem())
        opacity *= i->opacity();
    const bool shown = m_window && m_source && m_source->isVisible() && opacity > 0.01;
    setVisible(shown);
    if (!shown)
        return;
    const QRectF scene = m_source->mapRectToScene(QRectF(0, 0, m_source->width(), m_source->height()));
    const QRectF here = parentItem() ? parentItem()->mapRectFromScene(scene) : scene;
    setPosition(here.topLeft());
    setSize(here.size());
    setOpacity(opacity);
}

} // namespace shop
