import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// Pull-to-refresh for a Flickable: a round spinner that follows the drag past
// the top, and keeps spinning while the owner's reload runs. The owner starts
// the reload on the Flickable's dragEnded when the pull went past `threshold`,
// sets `refreshing`, and binds `busy` to its loader.
Item {
    id: root
    property Flickable flickable
    property real topMargin: 0
    property real threshold: 72
    property bool refreshing: false
    property bool busy: false

    readonly property real pulled: flickable ? Math.max(0, -flickable.contentY - flickable.originY) : 0

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.top: parent.top
    anchors.topMargin: topMargin
    height: 56
    z: 1
    visible: pulled > 4 || refreshing

    Rectangle {
        id: disc
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.refreshing ? 12 : Math.min(root.pulled, root.threshold) / 2 - 8
        width: 36
        height: 36
        radius: 18
        color: Theme.surface
        border.color: Theme.lightBorder
        opacity: root.refreshing ? 1 : Math.min(1, root.pulled / root.threshold)

        Spinner {
            anchors.centerIn: parent
            size: 20
            color: Theme.primary
            running: root.refreshing
            rotation: root.refreshing ? 0 : root.pulled * 4
        }
    }
}
