pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// The theme's check box: a rounded square that fills brand blue with a white
// check mark, and its label.
CheckBox {
    id: control

    spacing: 10
    padding: 4
    font: Theme.font(15)

    indicator: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 6
        color: control.checked ? Theme.primary : Theme.surface
        border.width: control.checked ? 0 : 1.5
        border.color: control.hovered ? Theme.mutedText : Theme.border
        opacity: control.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: 120 } }

        SiteIcon {
            anchors.centerIn: parent
            name: "check-bold"
            size: 14
            color: "white"
            visible: control.checked
        }
        FocusRing { visible: control.visualFocus; cornerRadius: 6 }
    }
    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: control.enabled ? Theme.ink : Theme.mutedText
        font: control.font
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
