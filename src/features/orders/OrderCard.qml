pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui
import Shop.ProductViews
import Shop.Router

// One order of the list: its number and status pill, a grey line with the
// date, delivery and payment, the first four items' photos and the total.
// A click (or Enter) opens the order's page; "Повторить заказ" puts its
// lines into the cart again.
Pressable {
    id: root

    // The card's texts, from OrdersModel: title, statusLabel, statusColor,
    // statusTint, line, photos [{url, emoji}], more, total, id.
    required property var card
    // "Повторить заказ" runs (for this order or another): the button waits.
    property bool orderingAgain: false

    signal orderAgainRequested()

    pressedScale: 0.985
    focusRadius: 16
    Accessible.name: card.title + ", " + card.statusLabel
    onTapped: Navigation.router.push(Routes.order(card.id))
    opensInNewWindow: true
    onNewWindowRequested: Navigation.router.openInNewWindow(Routes.order(card.id))

    // The panel's look, drawn here: a Pane would take the presses meant for
    // the card.
    Item {
        width: root.width
        implicitHeight: column.implicitHeight + 32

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
            border.color: root.hovered ? Theme.border : Theme.lightBorder
            Behavior on border.color { ColorAnimation { duration: 120 } }
        }

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                DisplayText {
                    Layout.fillWidth: true
                    size: 16
                    text: root.card.title
                    elide: Text.ElideRight
                }
                CopyButton {
                    objectName: "copyOrderNumber"
                    value: String(root.card.id)
                    what: "номер заказа"
                }
                Rectangle {
                    objectName: "statusPill"
                    implicitWidth: pillText.implicitWidth + 20
                    implicitHeight: pillText.implicitHeight + 8
                    radius: height / 2
                    color: root.card.statusTint

                    ShopText {
                        id: pillText
                        anchors.centerIn: parent
                        text: root.card.statusLabel
                        textFormat: Text.PlainText
                        color: root.card.statusColor
                        font: Theme.font(12, Font.Bold)
                    }
                }
            }
            ShopText {
                Layout.fillWidth: true
                text: root.card.line
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.greyText
                font: Theme.font(13)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: root.card.photos
                    ProductPhoto {
                        required property var modelData
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        mini: true
                        radius: 10
                        emojiSize: 22
                        url: modelData.url
                        emoji: modelData.emoji
                    }
                }
                ShopText {
                    visible: root.card.more !== ""
                    text: root.card.more
                    textFormat: Text.PlainText
                    color: Theme.mutedText
                    font: Theme.font(14, Font.DemiBold)
                }
                Item { Layout.fillWidth: true }
                DisplayText {
                    size: 16
                    text: root.card.total
                }
            }
            TextButton {
                objectName: "orderAgainButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: -10
                Layout.bottomMargin: -6
                text: root.orderingAgain ? "Добавляем…" : "Повторить заказ"
                iconName: "refresh"
                enabled: !root.orderingAgain
                Accessible.name: "Повторить заказ №" + root.card.id
                onClicked: root.orderAgainRequested()
            }
        }
    }
}
