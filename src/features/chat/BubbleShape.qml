pragma ComponentBehavior: Bound
import QtQuick

// A bubble's outline: corners rounded but the bottom one on the sender's
// side, which is nearly square; an optional one-pixel line around it.
Item {
    id: root

    property color fill: "white"
    property color line: "transparent"
    property bool squareLeft: false
    property real radius: 18
    readonly property bool lined: line.a > 0

    Rectangle {
        id: outer
        anchors.fill: parent
        radius: root.radius
        color: root.lined ? root.line : root.fill
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: root.squareLeft ? 0 : root.width - width
        width: root.radius
        height: root.radius
        radius: 4
        color: outer.color
    }
    Rectangle {
        id: inner
        visible: root.lined
        anchors.fill: parent
        anchors.margins: 1
        radius: root.radius - 1
        color: root.fill
    }
    Rectangle {
        visible: root.lined
        anchors.bottom: inner.bottom
        x: root.squareLeft ? 1 : root.width - 1 - width
        width: root.radius - 1
        height: root.radius - 1
        radius: 3
        color: root.fill
    }
}
