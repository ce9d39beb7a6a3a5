pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// The dark tooltip of icon buttons and other pressables on the desktop.
ToolTip {
    id: root

    delay: 500
    timeout: 5000
    padding: 8
    leftPadding: 10
    rightPadding: 10
    font: Theme.font(12, Font.Medium)

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: "white"
    }
    background: Rectangle {
        radius: 8
        color: Theme.slate
    }
}
