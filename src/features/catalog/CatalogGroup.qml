pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router

// A root's child as a light-grey box: its header opens its listing, and each
// of its categories is a line that opens that category's listing.
Rectangle {
    id: root

    property var category
    readonly property var items: category ? category.children : []

    radius: 14
    color: Theme.background
    implicitHeight: column.height + 16
    height: implicitHeight

    Column {
        id: column
        x: 8
        y: 8
        width: root.width - 16

        Pressable {
            id: header
            objectName: "groupHeader"
            width: parent.width
            height: 40
            pressedScale: 0.99
            focusRadius: 10
            Accessible.name: root.category ? root.category.name : ""
            onTapped: Navigation.router.push(Routes.category(root.category.slug))
            opensInNewWindow: true
            onNewWindowRequested: Navigation.router.openInNewWindow(Routes.category(root.category.slug))

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: header.hovered ? Theme.paleGrey : "transparent"
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 8
                    Text {
                        Accessible.ignored: true
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !!root.category && !!root.category.emoji
                        text: root.category && root.category.emoji ? root.category.emoji : ""
                        textFormat: Text.PlainText
                        font: Theme.font(18)
                    }
                    ShopText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 60
                        text: root.category ? root.category.name : ""
                        textFormat: Text.PlainText
                        font: Theme.font(15, Font.Bold)
                        color: Theme.ink
                        elide: Text.ElideRight
                    }
                }
                SiteIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron-right"
                    size: 18
                    color: Theme.greyText
                }
            }
        }

        Repeater {
            model: root.items
            delegate: Pressable {
                id: line
                objectName: "groupLine"
                required property var modelData
                width: column.width
                height: 34
                pressedScale: 0.99
                focusRadius: 8
                Accessible.name: modelData.name
                onTapped: Navigation.router.push(Routes.category(modelData.slug))
                opensInNewWindow: true
                onNewWindowRequested: Navigation.router.openInNewWindow(Routes.category(line.modelData.slug))
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: line.hovered ? Theme.paleGrey : "transparent"
                    ShopText {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        width: parent.width - 24
                        text: line.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.font(14)
                        color: line.hovered ? Theme.deepBlue : Theme.slate
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
