pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui
import Shop.Features.Checkout

// The order at a glance: the goods, the discount, the points, the delivery
// and the amount to pay, with the button that places the order.
Panel {
    id: root

    required property CheckoutModel checkout
    signal submitRequested()

    // The confirm button, for the window's focus.
    readonly property Item confirmButton: confirm

    padding: 20

    ColumnLayout {
        width: root.availableWidth
        spacing: 10

        DisplayText {
            Layout.fillWidth: true
            size: 17
            text: "Ваш заказ"
        }
        Repeater {
            model: root.checkout.summaryItems
            delegate: RowLayout {
                id: line
                required property var modelData
                Layout.fillWidth: true
                spacing: 12
                ShopText {
                    Layout.fillWidth: true
                    // A line that cannot be bought says so first, before the name is cut short.
                    text: line.modelData.unavailable ? "Нет в наличии: " + line.modelData.text : line.modelData.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: line.modelData.unavailable ? Theme.error : Theme.greyText
                    font: Theme.font(13)
                }
                ShopText {
                    text: line.modelData.amount
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font: Theme.font(13, Font.Medium)
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.lightBorder }
        KeyValue {
            Layout.fillWidth: true
            label: "Товары"
            value: root.checkout.goodsText
        }
        KeyValue {
            Layout.fillWidth: true
            visible: root.checkout.hasDiscount
            label: "Скидка"
            value: root.checkout.discountText
            valueColor: Theme.success
        }
        KeyValue {
            Layout.fillWidth: true
            visible: root.checkout.bonusSpend > 0
            label: "Баллами"
            value: root.checkout.bonusText
            valueColor: Theme.success
        }
        KeyValue {
            objectName: "deliveryLine"
            Layout.fillWidth: true
            label: "Доставка"
            value: root.checkout.deliveryText
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.lightBorder }
        KeyValue {
            objectName: "payableLine"
            Layout.fillWidth: true
            strong: true
            label: "Итого"
            value: root.checkout.payableText
        }
        GlowButton {
            id: confirm
            objectName: "confirmOrderButton"
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: "Подтвердить заказ"
            busy: root.checkout.submitting
            // Only the order the page shows can be placed: not while the
            // options or the delivery price are out of date or loading.
            enabled: root.checkout.canConfirm || root.checkout.submitting
            onClicked: root.submitRequested()
        }
        // Why the order cannot be confirmed yet.
        ShopText {
            objectName: "confirmHint"
            Layout.fillWidth: true
            visible: !root.checkout.canConfirm && !root.checkout.submitting
            horizontalAlignment: Text.AlignHCenter
            text: root.checkout.confirmHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.checkout.quoteFailed ? Theme.error : Theme.greyText
            font: Theme.font(13, Font.Medium)
        }
        OutlinedButton {
            objectName: "retryQuoteButton"
            Layout.alignment: Qt.AlignHCenter
            visible: root.checkout.quoteFailed
            text: "Повторить расчёт"
            onClicked: root.checkout.retryQuote()
        }
        ShopText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Нажимая кнопку, вы соглашаетесь с условиями продажи и обработкой данных."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.greyText
            font: Theme.font(12)
        }
    }
}
