pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Shop.Widgets

// A product emoji standing on the studio floor: a soft floor spot, the
// emoji's blurred dark silhouette below it and the emoji itself, raised a
// little. `size` is the stage's width; the emoji is `scale` × size tall.
Item {
    id: root

    property string emoji: "📦"
    property real size: 200
    property real emojiScale: 0.4
    readonly property real emojiPx: Math.max(1, emojiScale * size)

    StudioFloorSpot {
        width: 0.46 * root.size
        height: 0.075 * root.size
        x: (root.width - width) / 2
        // Aligned at (0, 0.72) of the stage.
        y: (root.height - height) * (1 + 0.72) / 2
    }

    Text {
        id: glyph
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -0.15 * root.emojiPx
        text: root.emoji
        textFormat: Text.PlainText
        font.pixelSize: root.emojiPx
        font.family: "Noto Color Emoji"
        lineHeightMode: Text.FixedHeight
        lineHeight: root.emojiPx
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        visible: !Effects.shadersAvailable
    }

    // The silhouette, 0x66020617 blurred by 0.03 × size and 0.04 × size lower
    // than the emoji, drawn under it.
    BoundLoader {
        anchors.fill: glyph
        active: Effects.shadersAvailable
        sourceComponent: DropShadow {
            source: glyph
            color: "#66020617"
            horizontalOffset: 0
            verticalOffset: 0.04 * root.size
            radius: Effects.blurRadius(0.03 * root.size)
            samples: 17
            transparentBorder: true
        }
    }
}
