pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The keyboard-focus outline around a control, 2 px wide with a 1 px gap
// outside its shape. Its colour is black or white, whichever stands out at
// least 3:1 from both the control's face (`face`) and what lies around it
// (`ground`); controls on a dark ground say so.
Rectangle {
    objectName: "focusRing"

    property real cornerRadius: 12
    property color ground: Theme.background
    property color face: Theme.surface

    anchors.fill: parent
    anchors.margins: -3
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.focusColor(ground, face)
    Accessible.ignored: true

    // A 1 px halo of the other colour in the gap, so that the ring also
    // stands out from a control whose edge is as dark (or as light) as the
    // ring: a photo, a coloured tile.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: Math.max(0, parent.radius - 2)
        color: "transparent"
        border.width: 1
        border.color: Qt.colorEqual(parent.border.color, "black") ? "white" : "black"
    }
}
