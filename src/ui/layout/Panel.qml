pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A white card with a thin light-grey border, corner radius 16 and a faint
// shadow; `margin` lies outside the card, `padding` inside it. The children
// are laid out inside the padding, and a panel with one child takes that
// child's implicit size (plus the padding) as its own.
//
// Made of plain items, not a control: a panel takes no mouse press, hover or
// cursor of its own, so inside a Pressable (or over any tap area) a click on
// it still taps its owner; buttons inside the panel take their own presses.
FocusScope {
    id: root

    property real margin: 0
    property real padding: 16
    property real topPadding: margin + padding
    property real bottomPadding: margin + padding
    property real leftPadding: margin + padding
    property real rightPadding: margin + padding

    // The size of what the panel holds: a single child's implicit size
    // unless set.
    property real contentWidth: body.children.length === 1 ? body.children[0].implicitWidth : 0
    property real contentHeight: body.children.length === 1 ? body.children[0].implicitHeight : 0
    // The room inside the padding.
    readonly property real availableWidth: Math.max(0, width - leftPadding - rightPadding)
    readonly property real availableHeight: Math.max(0, height - topPadding - bottomPadding)

    // Focus from the keyboard: a panel takes no click, so its focus (or its
    // content's) comes from Tab or from code, never from the mouse.
    readonly property bool visualFocus: activeFocus

    default property alias content: body.data

    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Pane

    Item {
        id: card
        x: root.margin
        y: root.margin
        width: Math.max(0, root.width - 2 * root.margin)
        height: Math.max(0, root.height - 2 * root.margin)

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

    Item {
        id: body
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
    }
}
