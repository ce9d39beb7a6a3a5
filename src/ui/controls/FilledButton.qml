pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// The theme's filled button: brand blue with white text, grey when disabled.
Button {
    id: control

    // Enter activates a focused button as well as Space.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    property string iconName

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 20
    rightPadding: 20
    topPadding: 12
    bottomPadding: 12
    font: Theme.font(15, Font.Bold)

    contentItem: ButtonLabel {
        text: control.text
        iconName: control.iconName
        color: "white"
        font: control.font
    }
    background: Rectangle {
        implicitWidth: 120
        radius: 12
        color: !control.enabled ? Theme.border
             : control.down ? Theme.lightness(Theme.primary, -0.1)
             : control.hovered ? Theme.deepBlue : Theme.primary
        Behavior on color { ColorAnimation { duration: 120 } }
        FocusRing { visible: control.visualFocus; cornerRadius: 12; face: Theme.primary }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
