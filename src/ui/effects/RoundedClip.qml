pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// Clips its content to rounded corners (only the top ones when
// `bottomCorners` is off). Without shaders (the software renderer) the
// content is clipped to its rectangle and the corners are covered with
// `ground`, the colour around the clip.
Item {
    id: root

    default property alias content: body.data
    property real radius: 0
    property bool bottomCorners: true
    property color ground: Theme.background
    readonly property bool masked: radius > 0 && Effects.shadersAvailable

    clip: true

    Item {
        id: body
        anchors.fill: parent
        layer.enabled: root.masked
        layer.smooth: true
        layer.effect: ShaderEffect {
            property size size: Qt.size(width, height)
            property real radius: Math.min(root.radius, width / 2, height / 2)
            property real bottomCorners: root.bottomCorners ? 1 : 0
            fragmentShader: "qrc:/shop/shaders/rounded_clip.frag.qsb"
        }
    }

    CornerCaps {
        anchors.fill: parent
        visible: root.radius > 0 && !Effects.shadersAvailable
        radius: root.radius
        bottomCorners: root.bottomCorners
        color: root.ground
    }
}
