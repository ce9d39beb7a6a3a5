pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Checkout

// The delivery section: one card per method, then the courier's address or
// the chosen pickup point with the button that opens the pickup sheet.
Column {
    id: root

    required property CheckoutModel checkout
    // The pickup sheet is asked for (the button, or the chosen point's card).
    signal pickRequested()

    spacing: 10

    // The first card, where the keyboard starts when the page opens.
    function firstControl(): Item {
        return cards.count > 0 ? cards.itemAt(0) : null
    }

    // The field that shows the error of `key`, if this section has it.
    function itemFor(key: string): Item {
        if (key === "delivery_method")
            return methods
        if (key === "pickup_point_id")
            return pickup
        return address.visible ? address.itemFor(key) : null
    }

    Column {
        id: methods
        width: root.width
        spacing: 10

        Repeater {
            id: cards
            model: root.checkout.deliveryMethods
            delegate: ChoiceCard {
                required property var modelData
                width: methods.width
                selected: modelData.code === root.checkout.deliveryMethod
                icon: modelData.icon
                title: modelData.title
                subtitle: modelData.subtitle
                trailingText: modelData.price
                onTapped: root.checkout.chooseDelivery(modelData.code)
            }
        }
        FieldError {
            width: methods.width
            message: root.checkout.errors.delivery_method ?? ""
        }
    }

    AddressForm {
        id: address
        width: root.width
        visible: root.checkout.deliveryMethod === "courier"
        checkout: root.checkout
    }

    Column {
        id: pickup
        width: root.width
        spacing: 10
        visible: root.checkout.deliveryMethod === "pickup"

        // Sets the chosen point apart from the delivery methods above it.
        ShopText {
            width: pickup.width
            topPadding: 8
            text: "Пункт выдачи"
            textFormat: Text.PlainText
            color: Theme.greyText
            font: Theme.font(13, Font.DemiBold)
        }
        ChoiceCard {
            objectName: "chosenPickupPoint"
            width: pickup.width
            visible: root.checkout.hasPickupPoint
            selected: true
            icon: root.checkout.pickupCard.icon ?? "pin"
            title: root.checkout.pickupCard.title ?? ""
            subtitle: root.checkout.pickupCard.subtitle ?? ""
            onTapped: root.pickRequested()
        }
        OutlinedButton {
            objectName: "pickPointButton"
            iconName: "search"
            text: root.checkout.hasPickupPoint ? "Выбрать другой" : "Выбрать пункт выдачи"
            onClicked: root.pickRequested()
        }
        FieldError {
            width: pickup.width
            message: root.checkout.errors.pickup_point_id ?? ""
        }
    }
}
