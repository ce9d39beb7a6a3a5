import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// "Скопировать" beside a number the shopper may need elsewhere (an order's
// number, a tracking number, a promo code): puts it on the clipboard and
// says so with the toast "Скопировано".
TextButton {
    id: root

    // What is copied.
    required property string value
    // What it is, for the accessible name and the tooltip ("номер заказа").
    property string what

    text: "Скопировать"
    iconName: "copy"
    font: Theme.font(13, Font.DemiBold)
    leftPadding: 8
    rightPadding: 8
    Accessible.name: root.what !== "" ? "Скопировать " + root.what : "Скопировать"
    ToolTip.visible: hovered && root.what !== ""
    ToolTip.delay: 600
    ToolTip.text: "Скопировать " + root.what

    onClicked: {
        if (Clipboard.copy(root.value))
            Toast.show(root, "Скопировано", ToastTone.Success)
    }
}
