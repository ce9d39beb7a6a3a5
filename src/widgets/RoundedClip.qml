pragma ComponentBehavior: Bound
import QtQuick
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
        layer.effect: ShaderEffect {
            property size size: Qt.size(width, height)
            property real radius: Math.min(root.radius, width / 2, height / 2)
            property real bottomCorners: root.bottomCorners ? 1 : 0
            fragmentShader: "qrc:/shop/shaders/rounded_clip.frag.qsb"
        }
    }
}
