pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Checkout

// How the order is paid: one card per method, with its emoji.
Column {
    id: root

    required property CheckoutModel checkout

    spacing: 10

    Repeater {
        model: root.checkout.paymentMethods
        delegate: ChoiceCard {
            required property var modelData
            width: root.width
            selected: modelData.code === root.checkout.paymentMethod
            emoji: modelData.emoji
            title: modelData.title
            subtitle: modelData.subtitle
            onTapped: root.checkout.choosePayment(modelData.code)
        }
    }
    FieldError {
        width: root.width
        message: root.checkout.errors.payment_method ?? ""
    }
}
