pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// One notification: its emoji in a small square (pale blue while unread),
// the title (bold while unread), the body and the date, and a blue dot while
// unread. Pressing it opens the order it concerns, or else its web address.
Pressable {
    id: root

    required property var item
    readonly property bool unread: item.unread
    signal openRoute(string route)

    pressedScale: 0.99
    tappable: item.route !== "" || item.url !== ""
    Accessible.name: item.title
    implicitHeight: card.implicitHeight

    onTapped: {
        if (root.item.route !== "")
            root.openRoute(root.item.route)
        else if (root.item.url !== "")
            UrlOpener.open(root.item.url)
    }

    // The card drawn as a panel, from plain items: a pane would take the
    // presses meant for the pressable's area underneath.
    Item {
        id: card
        width: root.width
        implicitHeight: row.implicitHeight + 32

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

        RowLayout {
            id: row
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: root.unread ? Theme.paleBlue : Theme.paleGrey
                ShopText {
                    anchors.centerIn: parent
                    text: root.item.icon
                    textFormat: Text.PlainText
                    font: Theme.font(20)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.rightMargin: root.unread ? 14 : 0
                spacing: 3

                ShopText {
                    objectName: "notificationTitle"
                    Layout.fillWidth: true
                    text: root.item.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.ink
                    font: Theme.font(15, root.unread ? Font.Bold : Font.DemiBold)
                }
                ShopText {
                    Layout.fillWidth: true
                    visible: root.item.body !== ""
                    text: root.item.body
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.greyText
                    font: Theme.font(14)
                }
                ShopText {
                    Layout.fillWidth: true
                    visible: root.item.date !== ""
                    text: root.item.date
                    textFormat: Text.PlainText
                    color: Theme.mutedText
                    font: Theme.font(12)
                }
            }
        }
    }

    Rectangle {
        objectName: "unreadDot"
        visible: root.unread
        width: 9
        height: 9
        radius: 4.5
        color: Theme.primary
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 16
        anchors.rightMargin: 16
    }
}
