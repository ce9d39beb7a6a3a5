pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A blurred copy of what lies behind this item in `source`, clipped to
// `radius`. The source must not contain this item. Draws nothing without a
// source or without shaders; the glass views then show their plain tint.
Item {
    id: root

    property Item source: null
    property real sigma: 18
    property real radius: 0
    // What lies under the source's own drawing (the window's background).
    property color ground: Theme.background
    // Off while hidden (the glass of a layout not in use) as well.
    readonly property bool active: source !== null && Effects.shadersAvailable && width > 0 && height > 0 && visible
    readonly property real margin: Effects.blurRadius(sigma)
    readonly property int downscale: Effects.blurDownscale(sigma)
    // Where this item lies in the source, grown by the blur's reach so that
    // the edges blur over real content rather than over nothing.
    property rect captureRect: Qt.rect(0, 0, 0, 0)

    function updateCapture() {
        if (!root.source) {
            root.captureRect = Qt.rect(0, 0, 0, 0)
            return
        }
        const r = root.source.mapFromItem(root, -root.margin, -root.margin,
                                          root.width + 2 * root.margin, root.height + 2 * root.margin)
        root.captureRect = Qt.rect(r.x, r.y, r.width, r.height)
    }

    onXChanged: updateCapture()
    onYChanged: updateCapture()
    onWidthChanged: updateCapture()
    onHeightChanged: updateCapture()
    onSourceChanged: updateCapture()
    onMarginChanged: updateCapture()
    Component.onCompleted: updateCapture()

    // Made only while there is something to blur: an idle glass costs no layers.
    BoundLoader {
        anchors.fill: parent
        active: root.active
        sourceComponent: RoundedClip {
            radius: root.radius

            // Under the blur, the ground the source is drawn on: where the
            // source draws nothing, the blur would otherwise let the sharp
            // content under this item show through.
            Rectangle {
                anchors.fill: parent
                color: root.ground
            }

            // Blurred at a fraction of the size and drawn scaled up: a blur
            // this wide loses nothing by it, and its passes cost a fraction.
            Item {
                x: -root.margin
                y: -root.margin
                width: (root.width + 2 * root.margin) / root.downscale
                height: (root.height + 2 * root.margin) / root.downscale
                scale: root.downscale
                transformOrigin: Item.TopLeft

                ShaderEffectSource {
                    id: capture
                    anchors.fill: parent
                    sourceItem: root.source
                    sourceRect: root.captureRect
                    textureSize.width: Math.ceil(width)
                    textureSize.height: Math.ceil(height)
                    live: true
                    visible: false
                }
                Blur {
                    anchors.fill: parent
                    source: capture
                    texels: Qt.size(capture.textureSize.width, capture.textureSize.height)
                    sigma: root.sigma / root.downscale
                }
            }
        }
    }
}
