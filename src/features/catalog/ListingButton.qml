pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The box of the listing's sort and filter buttons: a 40 px high rounded box
// with an icon and a label, white with a grey border, or filled when `filled`.
Pressable {
    id: root

    property string text
    property string iconName
    // The icon after the label (the sort's chevron) rather than before it.
    property bool iconAfter: false
    property bool filled: false
    property color fillColor: Theme.primary

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 40
    pressedScale: 0.97
    focusRadius: 12
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.filled ? (root.hovered ? Qt.darker(root.fillColor, 1.1) : root.fillColor)
                           : (root.hovered ? Theme.background : Theme.surface)
        border.width: root.filled ? 0 : 1
        border.color: root.hovered ? Theme.mutedText : Theme.border
        Behavior on color { ColorAnimation { duration: 120 } }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            layoutDirection: root.iconAfter ? Qt.RightToLeft : Qt.LeftToRight
            SiteIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 18
                color: root.filled ? "white" : Theme.ink
            }
            ShopText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                font: Theme.font(14, Font.DemiBold)
                color: root.filled ? "white" : Theme.ink
            }
        }
    }
}
