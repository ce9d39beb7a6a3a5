pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Checkout

// The courier's address: the saved addresses and "Новый адрес" as cards,
// and the fields of a new address when that is chosen (always when nothing
// is saved).
Column {
    id: root

    required property CheckoutModel checkout
    readonly property real gap: 10

    spacing: 10

    function itemFor(key: string): Item {
        if (!form.visible)
            return null
        switch (key) {
        case "city": return cityField
        case "street": return streetField
        case "house": return houseField
        case "apartment": return apartmentField
        }
        return null
    }

    // Sets the addresses apart from the delivery methods above them.
    ShopText {
        width: root.width
        topPadding: 8
        text: "Адрес доставки"
        textFormat: Text.PlainText
        color: Theme.greyText
        font: Theme.font(13, Font.DemiBold)
    }
    Repeater {
        model: root.checkout.addresses
        delegate: ChoiceCard {
            required property var modelData
            width: root.width
            selected: !root.checkout.newAddress && root.checkout.addressId === modelData.id
            title: modelData.title
            subtitle: modelData.subtitle
            onTapped: root.checkout.chooseAddress(modelData.id)
        }
    }
    ChoiceCard {
        width: root.width
        visible: root.checkout.addresses.length > 0
        icon: "plus"
        title: "Новый адрес"
        selected: root.checkout.newAddress
        onTapped: root.checkout.chooseNewAddress()
    }

    Column {
        id: form
        width: root.width
        spacing: 12
        topPadding: 4
        visible: root.checkout.newAddress

        CheckoutField {
            id: cityField
            objectName: "cityField"
            width: form.width
            label: "Город"
            text: root.checkout.city
            onTextChanged: root.checkout.city = text
            errorText: root.checkout.errors.city ?? ""
        }
        CheckoutField {
            id: streetField
            objectName: "streetField"
            width: form.width
            label: "Улица"
            text: root.checkout.street
            onTextChanged: root.checkout.street = text
            errorText: root.checkout.errors.street ?? ""
        }
        Row {
            width: form.width
            spacing: root.gap
            CheckoutField {
                id: houseField
                objectName: "houseField"
                width: (form.width - root.gap) / 2
                label: "Дом"
                text: root.checkout.house
                onTextChanged: root.checkout.house = text
                errorText: root.checkout.errors.house ?? ""
            }
            CheckoutField {
                id: apartmentField
                objectName: "apartmentField"
                width: (form.width - root.gap) / 2
                label: "Квартира"
                text: root.checkout.apartment
                onTextChanged: root.checkout.apartment = text
                errorText: root.checkout.errors.apartment ?? ""
            }
        }
        Row {
            width: form.width
            spacing: root.gap
            CheckoutField {
                objectName: "entranceField"
                width: (form.width - 2 * root.gap) / 3
                label: "Подъезд"
                text: root.checkout.entrance
                onTextChanged: root.checkout.entrance = text
            }
            CheckoutField {
                objectName: "floorField"
                width: (form.width - 2 * root.gap) / 3
                label: "Этаж"
                text: root.checkout.floor
                onTextChanged: root.checkout.floor = text
            }
            CheckoutField {
                objectName: "intercomField"
                width: (form.width - 2 * root.gap) / 3
                label: "Домофон"
                text: root.checkout.intercomCode
                onTextChanged: root.checkout.intercomCode = text
            }
        }
        CheckoutTextArea {
            objectName: "courierCommentField"
            width: form.width
            lines: 2
            label: "Курьеру: код от ворот, ориентир"
            text: root.checkout.courierComment
            onTextChanged: root.checkout.courierComment = text
        }
    }
}
