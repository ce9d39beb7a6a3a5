pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A Gaussian blur of `source` (a ShaderEffectSource or another texture
// provider of `texels` size) with `sigma` counted in the source's texels (up
// to about 2.7: see Effects.blurDownscale), filling this item. Two passes:
// across into one small layer, then down onto the screen. Edge texels repeat
// past the borders.
Item {
    id: root

    property Item source: null
    property size texels: Qt.size(width, height)
    property real sigma: 2.5
    readonly property var taps: Effects.gaussianTaps(sigma)

    // One pass along `texelStep` with the blur's taps.
    component Pass: ShaderEffect {
        required property var taps
        property Item source: null
        property vector2d texelStep
        readonly property real centre: taps.centre
        readonly property vector4d weights: taps.weights
        readonly property vector4d offsets: taps.offsets
        anchors.fill: parent
        fragmentShader: "qrc:/shop/shaders/gaussian.frag.qsb"
    }

    Pass {
        id: across
        visible: false
        taps: root.taps
        source: root.source
        texelStep: Qt.vector2d(1 / Math.max(1, root.texels.width), 0)
    }

    ShaderEffectSource {
        id: acrossTexture
        anchors.fill: parent
        visible: false
        sourceItem: across
        textureSize.width: Math.max(1, Math.ceil(root.texels.width))
        textureSize.height: Math.max(1, Math.ceil(root.texels.height))
    }

    Pass {
        taps: root.taps
        source: acrossTexture
        texelStep: Qt.vector2d(0, 1 / Math.max(1, root.texels.height))
    }
}
