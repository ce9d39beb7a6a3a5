pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Shop.Widgets

// Clips its content to rounded corners (only the top ones when
// `bottomCorners` is off). Without shaders the corners stay square: the
// content is clipped to its rectangle.
Item {
    id: root

    default property alias content: body.data
    property real radius: 0
    property bool bottomCorners: true
    readonly property bool masked: radius > 0 && Effects.shadersAvailable

    clip: true

    Item {
        id: body
        anchors.fill: parent
        layer.enabled: root.masked
        layer.smooth: true
        layer.effect: OpacityMask {
            maskSource: shape
        }
    }

    Item {
        id: shape
        anchors.fill: parent
        visible: false
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + (root.bottomCorners ? 0 : root.radius)
            radius: root.radius
            antialiasing: true
        }
    }
}
