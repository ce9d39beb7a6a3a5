pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// A white card with a thin light-grey border, corner radius 16 and a faint
// shadow; `margin` lies outside the card, `padding` inside it.
Pane {
    id: root

    property real margin: 0

    padding: 16
    topInset: margin
    bottomInset: margin
    leftInset: margin
    rightInset: margin
    topPadding: margin + padding
    bottomPadding: margin + padding
    leftPadding: margin + padding
    rightPadding: margin + padding

    background: Item {
        SoftShadow {
            anchors.fill: parent
            color: "#0A101828"
            radius: 16
            blur: 2
            offsetY: 1
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.surface
            border.width: 1
            border.color: Theme.lightBorder
        }
    }
}
