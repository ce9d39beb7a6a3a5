pragma ComponentBehavior: Bound
import QtQuick
import Shop.Widgets

// A Gaussian blur of `source` (a ShaderEffectSource or another texture
// provider of `texels` size) with `sigma` counted in the source's texels (up
// to about 2.7: see Effects.blurDownscale), filling this item. Two passes: across into one small layer, then down onto
// the screen. Edge texels repeat past the borders.
Item {
    id: root

    property Item source: null
    property size texels: Qt.size(width, height)
    property real sigma: 2.5
    readonly property var taps: Effects.gaussianTaps(sigma)

    ShaderEffect {
        id: across
        anchors.fill: parent
        visible: false
        property Item source: root.source
        property vector2d texelStep: Qt.vector2d(1 / Math.max(1, root.texels.width), 0)
        property real centre: root.taps.centre
        property vector4d weights: root.taps.weights
        property vector4d offsets: root.taps.offsets
        fragmentShader: "qrc:/shop/shaders/gaussian.frag.qsb"
    }

    ShaderEffectSource {
        id: acrossTexture
        anchors.fill: parent
        visible: false
        sourceItem: across
        textureSize: Qt.size(Math.max(1, Math.ceil(root.texels.width)), Math.max(1, Math.ceil(root.texels.height)))
    }

    ShaderEffect {
        anchors.fill: parent
        property Item source: acrossTexture
        property vector2d texelStep: Qt.vector2d(0, 1 / Math.max(1, root.texels.height))
        property real centre: root.taps.centre
        property vector4d weights: root.taps.weights
        property vector4d offsets: root.taps.offsets
        fragmentShader: "qrc:/shop/shaders/gaussian.frag.qsb"
    }
}
