pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The keyboard-focus outline around a control, 2 px wide with a 1 px gap
// outside its shape. Its colour is black or white, whichever stands out at
// least 3:1 from both the control's face (`face`) and what lies around it
// (`ground`); controls on a dark ground say so.
//
// This item only marks the ring's place around the control; the ring is
// drawn above the window there, so that a list or a card clipping the
// control, or a bar over it, does not cut it.
Item {
    id: root
    objectName: "focusRing"

    property real cornerRadius: 12
    property color ground: Theme.background
    property color face: Theme.surface

    anchors.fill: parent
    anchors.margins: -3
    Accessible.ignored: true

    RaisedFrame {
        source: root

        Rectangle {
            id: ring
            anchors.fill: parent
            radius: root.cornerRadius + 3
            color: "transparent"
            border.width: 2
            border.color: Theme.focusColor(root.ground, root.face)

            // A 1 px halo of the other colour in the gap, so that the ring
            // also stands out from a control whose edge is as dark (or as
            // light) as the ring: a photo, a coloured tile.
            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                radius: Math.max(0, ring.radius - 2)
                color: "transparent"
                border.width: 1
                border.color: Qt.colorEqual(ring.border.color, "black") ? "white" : "black"
            }
        }
    }
}
