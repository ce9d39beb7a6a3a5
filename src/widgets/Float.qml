pragma ComponentBehavior: Bound
import QtQuick
import Shop.Widgets

// Its content bobs gently up and down by 6 px: 2.6 s up, 2.6 s back down.
Item {
    id: root

    default property alias content: body.data
    property real t: 0

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    Item {
        id: body
        anchors.fill: parent
        transform: Translate { y: -Effects.floatAmplitude * root.t }
    }

    SequentialAnimation on t {
        loops: Animation.Infinite
        running: root.visible
        NumberAnimation {
            from: 0; to: 1
            duration: Effects.floatHalfPeriodMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
        NumberAnimation {
            from: 1; to: 0
            duration: Effects.floatHalfPeriodMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }
}
