pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A light streak that sweeps across its content every 6 s: the sweep takes
// the first 2 s, then the face stays plain. The content brings its own rounded
// face; the streak is clipped to `radius`.
Item {
    id: root

    default property alias content: body.data
    property real radius: 14
    property int period: Effects.shinePeriodMs

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    Item {
        id: body
        anchors.fill: parent
    }

    ShinePainter {
        id: streak
        anchors.fill: parent
        radius: root.radius
        enabled: false

        NumberAnimation on t {
            from: 0; to: 1
            duration: root.period
            loops: Animation.Infinite
            running: seen.seen
        }
    }

    Seen { id: seen }
}
