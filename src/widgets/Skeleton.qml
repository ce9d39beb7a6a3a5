pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Shop.Widgets

// Shimmering placeholders: wherever the content (usually Bones) is opaque, a
// bright band sweeps across it from left to right once every 1.4 s. Without
// shaders the content shows still, in its own pale grey.
Item {
    id: root

    default property alias content: body.data
    property real t: 0
    readonly property bool shimmering: Effects.shadersAvailable

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    NumberAnimation on t {
        from: 0; to: 1
        duration: Effects.skeletonPeriodMs
        loops: Animation.Infinite
        running: root.visible && root.shimmering
    }

    Item {
        id: body
        anchors.fill: parent
        visible: !root.shimmering
    }

    Item {
        id: light
        anchors.fill: parent
        visible: false
        Rectangle {
            anchors.fill: parent
            color: Theme.paleGrey
        }
        Rectangle {
            // The band spans the child's width and runs from x = 3t − 2 to 3t
            // in the child's −1..1 coordinates.
            readonly property point band: Effects.skeletonBand(root.t, root.width)
            x: band.x
            width: band.y - band.x
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.paleGrey }
                GradientStop { position: 0.5; color: "#FFFFFF" }
                GradientStop { position: 1; color: Theme.paleGrey }
            }
        }
    }

    BoundLoader {
        anchors.fill: parent
        active: root.shimmering
        sourceComponent: OpacityMask {
            source: light
            maskSource: body
        }
    }
}
