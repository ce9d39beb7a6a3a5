pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// The theme's outlined button: white with a thin grey border and dark text.
Button {
    id: control

    // Enter activates a focused button as well as Space.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    property string iconName
    property color textColor: Theme.ink

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 18
    rightPadding: 18
    topPadding: 10
    bottomPadding: 10
    font: Theme.font(15, Font.DemiBold)

    contentItem: ButtonLabel {
        text: control.text
        iconName: control.iconName
        color: control.enabled ? control.textColor : Theme.mutedText
        font: control.font
    }
    background: Rectangle {
        implicitWidth: 120
        radius: 12
        color: control.down ? Theme.paleGrey : control.hovered ? Theme.background : Theme.surface
        border.width: 1
        border.color: control.hovered && control.enabled ? Theme.mutedText : Theme.border
        Behavior on color { ColorAnimation { duration: 120 } }
        FocusRing { visible: control.visualFocus; cornerRadius: 12 }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
