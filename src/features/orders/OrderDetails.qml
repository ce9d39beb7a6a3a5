pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui
import Shop.Features.Orders

// The order page's panels below payment: the items with the amounts, the
// delivery and recipient, and the status history (latest first).
ColumnLayout {
    id: root

    required property OrderModel order
    // The item asks for its review sheet.
    signal reviewRequested(var item)

    spacing: 12

    Panel {
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: 4

            DisplayText {
                Layout.bottomMargin: 6
                size: 16
                text: "Состав"
            }
            Repeater {
                model: root.order.items
                OrderItemRow {
                    required property var row
                    Layout.fillWidth: true
                    item: row
                    onReviewRequested: root.reviewRequested(row)
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitHeight: 1
                color: Theme.lightBorder
            }
            Repeater {
                model: root.order.amounts
                KeyValue {
                    required property var modelData
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    strong: modelData.strong
                    valueColor: modelData.accent ? Theme.success : Theme.ink
                }
            }
            // The promo code the order was placed with, to copy and use again.
            RowLayout {
                Layout.fillWidth: true
                visible: root.order.promoCode !== ""
                spacing: 4
                KeyValue {
                    Layout.fillWidth: true
                    label: "Промокод"
                    value: root.order.promoCode
                }
                CopyButton {
                    objectName: "copyPromoCode"
                    value: root.order.promoCode
                    what: "промокод"
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: 4

            DisplayText {
                Layout.bottomMargin: 6
                size: 16
                text: "Доставка"
            }
            KeyValue {
                Layout.fillWidth: true
                label: "Способ"
                value: root.order.deliveryLabel
            }
            ShopText {
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                visible: root.order.deliveryAddress !== ""
                text: root.order.deliveryAddress
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
                font: Theme.font(14)
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.lineHeight(14, 1.4)
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.order.trackingNumber !== ""
                spacing: 4
                KeyValue {
                    Layout.fillWidth: true
                    label: root.order.trackingLabel
                    value: root.order.trackingNumber
                }
                CopyButton {
                    objectName: "copyTrackingNumber"
                    value: root.order.trackingNumber
                    what: "трек-номер"
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitHeight: 1
                color: Theme.lightBorder
            }
            KeyValue {
                Layout.fillWidth: true
                label: "Получатель"
                value: root.order.contactName
            }
            KeyValue {
                Layout.fillWidth: true
                label: "Телефон"
                value: root.order.contactPhone
            }
            KeyValue {
                Layout.fillWidth: true
                visible: root.order.notes !== ""
                label: "Комментарий"
                value: root.order.notes
            }
        }
    }

    Panel {
        objectName: "eventsPanel"
        Layout.fillWidth: true
        visible: root.order.events.length > 0

        ColumnLayout {
            width: parent.width
            spacing: 12

            DisplayText {
                size: 16
                text: "Движения"
            }
            Repeater {
                model: root.order.events
                RowLayout {
                    id: event
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12

                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 6
                        implicitWidth: 8
                        implicitHeight: 8
                        radius: 4
                        color: Theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        ShopText {
                            Layout.fillWidth: true
                            text: event.modelData.status
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.ink
                            font: Theme.font(14, Font.Bold)
                        }
                        ShopText {
                            Layout.fillWidth: true
                            visible: event.modelData.comment !== ""
                            text: event.modelData.comment
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.greyText
                            font: Theme.font(13)
                        }
                    }
                    ShopText {
                        Layout.alignment: Qt.AlignTop
                        visible: event.modelData.when !== ""
                        text: event.modelData.when
                        textFormat: Text.PlainText
                        color: Theme.mutedText
                        font: Theme.font(12)
                    }
                }
            }
        }
    }
}
