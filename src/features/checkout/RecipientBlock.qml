pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Checkout

// Who receives the order: the saved recipients and "Другой получатель" as
// cards, and the name and phone fields for another one (always when nothing
// is saved).
Column {
    id: root

    required property CheckoutModel checkout

    spacing: 10

    function itemFor(key: string): Item {
        if (!form.visible)
            return null
        if (key === "recipient_name")
            return nameField
        if (key === "recipient_phone")
            return phoneField
        return null
    }

    Repeater {
        model: root.checkout.recipients
        delegate: ChoiceCard {
            required property var modelData
            width: root.width
            selected: !root.checkout.newRecipient && root.checkout.recipientId === modelData.id
            title: modelData.title
            subtitle: modelData.subtitle
            onTapped: root.checkout.chooseRecipient(modelData.id)
        }
    }
    ChoiceCard {
        width: root.width
        visible: root.checkout.recipients.length > 0
        icon: "user-plus"
        title: "Другой получатель"
        selected: root.checkout.newRecipient
        onTapped: root.checkout.chooseNewRecipient()
    }
    Column {
        id: form
        width: root.width
        spacing: 12
        topPadding: 4
        visible: root.checkout.newRecipient

        CheckoutField {
            id: nameField
            objectName: "recipientNameField"
            width: form.width
            label: "Имя"
            text: root.checkout.recipientName
            onTextChanged: root.checkout.recipientName = text
            errorText: root.checkout.errors.recipient_name ?? ""
        }
        CheckoutField {
            id: phoneField
            objectName: "recipientPhoneField"
            width: form.width
            label: "Телефон"
            inputMethodHints: Qt.ImhDialableCharactersOnly
            text: root.checkout.recipientPhone
            onTextChanged: root.checkout.recipientPhone = text
            errorText: root.checkout.errors.recipient_phone ?? ""
        }
    }
}
