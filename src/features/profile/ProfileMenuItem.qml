pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// One row of a profile menu: the icon (red for a destructive entry, blue
// otherwise), the label, a blue pill with the count when `badge` is 1 or more,
// and a chevron unless destructive. The whole row dips a little when pressed.
Pressable {
    id: root

    property string icon
    property string label
    property int badge: 0
    property bool destructive: false

    pressedScale: 0.99
    focusRadius: 10
    implicitHeight: 52
    Accessible.name: badge > 0 ? label + ", " + badge : label

    Item {
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: root.hovered ? (root.destructive ? "#FEF2F2" : Theme.paleBlue) : "transparent"
            Behavior on color { ColorAnimation { duration: 120 } }
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 10
            spacing: 14

            SiteIcon {
                name: root.icon
                size: 22
                color: root.destructive ? Theme.error : Theme.primary
            }
            ShopText {
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.destructive ? Theme.error : Theme.ink
                font: Theme.font(15, Font.DemiBold)
            }
            Rectangle {
                objectName: "menuBadge"
                visible: root.badge >= 1
                implicitWidth: Math.max(22, badgeText.implicitWidth + 14)
                implicitHeight: 22
                radius: 11
                color: Theme.primary

                ShopText {
                    id: badgeText
                    objectName: "menuBadgeText"
                    anchors.centerIn: parent
                    text: String(root.badge)
                    textFormat: Text.PlainText
                    color: "white"
                    font: Theme.font(12, Font.Bold)
                }
            }
            SiteIcon {
                visible: !root.destructive
                name: "chevron-right"
                size: 18
                color: Theme.mutedText
            }
        }
    }
}
