pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// One message of the conversation: the shopper's on the right in brand blue,
// the shop's on the left in white with a light line. A bubble that starts a
// group has a larger gap above it, and on the shop's side the author's name.
// The body is plain text, shown as written.
Item {
    id: root

    required property int index
    required property bool mine
    required property string body
    required property string author
    required property string time
    required property bool startsGroup
    // The centred column the bubbles lie in, and the widest a bubble may be.
    property real columnX: 0
    property real columnWidth: width
    property real maxBubbleWidth: columnWidth

    readonly property real gap: startsGroup ? 14 : 4
    readonly property real padX: 14
    readonly property real padY: 9
    readonly property real textRoom: Math.max(40, Math.min(root.maxBubbleWidth, root.columnWidth) - 2 * padX)

    implicitHeight: gap + bubble.height

    BubbleShape {
        id: bubble
        objectName: root.mine ? "myBubble" : "shopBubble"
        y: root.gap
        x: root.mine ? root.columnX + root.columnWidth - width : root.columnX
        width: Math.max(authorText.visible ? authorText.width : 0, bodyText.width, timeText.implicitWidth) + 2 * root.padX
        height: content.implicitHeight + 2 * root.padY
        fill: root.mine ? Theme.primary : Theme.surface
        line: root.mine ? "transparent" : Theme.border
        squareLeft: !root.mine

        Column {
            id: content
            x: root.padX
            y: root.padY
            width: bubble.width - 2 * root.padX
            spacing: 2

            ShopText {
                id: authorText
                visible: !root.mine && root.startsGroup
                width: Math.min(implicitWidth, root.textRoom)
                text: root.author
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.primary
                font: Theme.font(13, Font.Bold)
            }
            // The body's one-line width, measured apart: a wrapping text's own
            // implicit width follows the width it is given, so basing the
            // width on it would loop.
            TextMetrics {
                id: bodyLine
                font: bodyText.font
                text: root.body
            }
            ShopText {
                id: bodyText
                objectName: "bubbleBody"
                width: Math.min(Math.ceil(bodyLine.advanceWidth) + 1, root.textRoom)
                text: root.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: root.mine ? "white" : Theme.ink
                font: Theme.font(15)
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.lineHeight(15, 1.35)
            }
            ShopText {
                id: timeText
                x: content.width - width
                visible: root.time !== ""
                text: root.time
                textFormat: Text.PlainText
                color: root.mine ? Qt.rgba(1, 1, 1, 0.7) : Theme.greyText
                font: Theme.font(11)
            }
        }
    }
}
