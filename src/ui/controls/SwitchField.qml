pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// The theme's switch: the label first, the track at the end of the row; brand
// blue when on.
Switch {
    id: control

    spacing: 12
    padding: 4
    font: Theme.font(15)

    indicator: Rectangle {
        x: control.width - width - control.rightPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 44
        implicitHeight: 26
        radius: 13
        color: control.checked ? Theme.primary : (control.hovered ? "#C4C9D1" : Theme.border)
        opacity: control.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            x: control.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            color: "white"
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
        FocusRing { visible: control.visualFocus; cornerRadius: 13 }
    }
    contentItem: Text {
        rightPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: control.enabled ? Theme.ink : Theme.mutedText
        font: control.font
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
