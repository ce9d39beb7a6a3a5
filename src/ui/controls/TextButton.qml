pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// The theme's text button: deep-blue semi-bold text, a pale highlight on hover.
Button {
    id: control

    // Enter activates a focused button as well as Space.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    property string iconName
    property color textColor: Theme.deepBlue

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    font: Theme.font(14, Font.DemiBold)

    contentItem: ButtonLabel {
        text: control.text
        iconName: control.iconName
        iconSize: 16
        color: control.enabled ? control.textColor : Theme.mutedText
        font: control.font
    }
    background: Rectangle {
        radius: 10
        color: control.down ? "#DBEAFE" : control.hovered ? Theme.paleBlue : "transparent"
        Behavior on color { ColorAnimation { duration: 120 } }
        FocusRing { visible: control.visualFocus; cornerRadius: 10 }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
