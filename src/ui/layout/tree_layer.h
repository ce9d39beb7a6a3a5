#pragma once
// A layer of the window whose items leave the accessibility tree while
// something covers it: a page shown over it (`covered`), or a modal dialog
// or sheet open over the window. Qt Quick keeps every item in the tree as
// long as it exists, hidden or covered, so a screen reader would read the
// screen under a page or a dialog; this layer answers the reader with no
// children while it is covered, and with its items again once uncovered.
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace shop {

class TreeLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool covered READ covered WRITE setCovered NOTIFY coveredChanged)
public:
    explicit TreeLayer(QQuickItem *parent = nullptr);

    bool covered() const { return m_covered; }
    void setCovered(bool covered);

    // Whether the layer's items are out of the tree now: covered, or under
    // a modal popup of its window.
    bool hiddenFromTree() const;

signals:
    void coveredChanged();

private:
    bool m_covered = false;
};

// Whether a modal popup is open in `window`: a modal popup puts its dimmer,
// an item that is no popup, into the window's overlay.
bool modalPopupOpen(const QQuickWindow *window);

} // namespace shop
