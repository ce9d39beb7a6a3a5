pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A circular progress indicator: a three-quarter arc that turns.
Item {
    id: root

    property real size: 20
    property real stroke: 2
    property color color: "white"
    property bool running: visible

    implicitWidth: size
    implicitHeight: size

    SpinnerArc {
        id: arc
        anchors.fill: parent
        color: root.color
        stroke: root.stroke

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running
        }
    }
}
