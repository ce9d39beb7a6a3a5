pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// A pill chip: white with a light border, brand blue with white text when
// selected; an optional 16 px icon before the label.
Button {
    id: control

    property string iconName
    property bool selected: false

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    font: Theme.font(13, Font.DemiBold)
    Accessible.checked: selected

    contentItem: ButtonLabel {
        text: control.text
        iconName: control.iconName
        iconSize: 16
        color: control.selected ? "white" : Theme.ink
        font: control.font
    }
    background: Rectangle {
        radius: height / 2
        color: control.selected ? (control.hovered ? Theme.deepBlue : Theme.primary)
                                : (control.down ? Theme.paleGrey : control.hovered ? Theme.background : Theme.surface)
        border.width: control.selected ? 0 : 1
        border.color: control.hovered ? Theme.border : Theme.lightBorder
        Behavior on color { ColorAnimation { duration: 120 } }
        FocusRing { visible: control.visualFocus; cornerRadius: height / 2 }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
