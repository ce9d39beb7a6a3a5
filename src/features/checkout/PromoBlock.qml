pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Features.Checkout

// The promo code with its verdict, and the bonus points slider when the
// order may be paid partly with points.
Column {
    id: root

    required property CheckoutModel checkout
    signal applyRequested()

    spacing: 12

    Row {
        width: root.width
        spacing: 10

        CheckoutField {
            id: promoField
            objectName: "promoField"
            width: root.width - applyButton.width - 10
            label: "Промокод"
            inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
            // Letters are typed as capitals.
            onTextChanged: {
                const upper = text.toUpperCase()
                if (upper !== text) {
                    const at = field.cursorPosition
                    text = upper
                    field.cursorPosition = at
                }
                root.checkout.promoCode = text
            }
            // Enter applies the code.
            onAccepted: root.applyRequested()
            Component.onCompleted: text = root.checkout.promoCode
        }
        OutlinedButton {
            id: applyButton
            objectName: "applyPromoButton"
            width: 120
            // As tall as the field beside it, with room for the whole label.
            height: 50
            leftPadding: 10
            rightPadding: 10
            text: "Применить"
            onClicked: root.applyRequested()
        }
    }
    ShopText {
        objectName: "promoVerdict"
        width: root.width
        visible: text !== ""
        text: root.checkout.promoText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        leftPadding: 4
        color: root.checkout.promoAccepted ? Theme.success : Theme.error
        font: Theme.font(13, Font.Medium)
    }

    Column {
        width: root.width
        spacing: 4
        visible: root.checkout.showsBonus

        Row {
            width: parent.width
            ShopText {
                id: spendLine
                text: "Списать баллы: " + root.checkout.bonusSpend + " из " + root.checkout.bonusMax
                textFormat: Text.PlainText
                color: Theme.ink
                font: Theme.font(14, Font.DemiBold)
            }
            ShopText {
                width: parent.width - spendLine.width
                horizontalAlignment: Text.AlignRight
                text: "на счёте " + root.checkout.bonusBalance
                textFormat: Text.PlainText
                color: Theme.greyText
                font: Theme.font(13)
            }
        }
        Slider {
            id: slider
            objectName: "bonusSlider"
            width: parent.width
            from: 0
            to: root.checkout.bonusMax
            stepSize: root.checkout.bonusStep
            snapMode: Slider.SnapAlways
            value: root.checkout.bonusSpend
            Accessible.name: "Списать баллы"
            onMoved: root.checkout.setBonusFromSlider(value)

            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 4
                radius: 2
                color: Theme.lightBorder
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: Theme.primary
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 22
                height: 22
                radius: 11
                color: slider.pressed ? Theme.paleBlue : Theme.surface
                border.width: slider.visualFocus ? 3 : 2
                border.color: Theme.primary
                FocusRing { visible: slider.visualFocus; cornerRadius: 11 }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
