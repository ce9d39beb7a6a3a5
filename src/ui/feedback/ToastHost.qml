pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// Shows the toasts of everything inside it at its bottom edge, above
// `bottomInset` and the page's own `pageInset` (its bottom bar or floating
// summary), so a toast never covers what the page keeps there. One toast at
// a time: a new one replaces the current card at once, the old card fading
// down and out. Esc closes the newest toast.
ToastHostBase {
    id: root

    default property alias content: contentLayer.data
    property ToastCard card: null

    Item {
        id: contentLayer
        anchors.fill: parent
    }
    Item {
        id: layer
        objectName: "toastLayer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.bottomMargin: root.clearance + 12
        height: 0
        z: 1
    }
    Component {
        id: cardComponent
        ToastCard {}
    }

    onCurrentChanged: {
        if (root.card) {
            root.card.leave()
            root.card = null
        }
        if (root.showing)
            root.card = cardComponent.createObject(layer, { message: root.current, host: root })
    }

    Shortcut {
        sequence: "Esc"
        enabled: root.showing && root.newest
        onActivated: root.hide()
    }
}
