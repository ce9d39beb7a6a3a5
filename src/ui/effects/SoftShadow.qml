pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A soft drop shadow behind a rounded card. Fill the card with it
// (anchors.fill: card) and put it before the card in the stacking order.
Item {
    id: root

    property color color: "#14000000"
    property real radius: 0
    property real blur: 8
    property real spread: 0
    property real offsetX: 0
    property real offsetY: 0

    readonly property real reach: Math.ceil(root.blur * 1.5 + Math.abs(root.spread)
                                            + Math.max(Math.abs(root.offsetX), Math.abs(root.offsetY)))

    ShadowPainter {
        anchors.fill: parent
        anchors.margins: -root.reach
        margin: root.reach
        color: root.color
        radius: root.radius
        blur: root.blur
        spread: root.spread
        offsetX: root.offsetX
        offsetY: root.offsetY
    }
}
