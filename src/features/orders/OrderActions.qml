pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// What the shopper can do with a whole order on its page: put its lines into
// the cart again, keep it as a PDF receipt, print it. The buttons wrap onto
// more rows in a narrow window; Tab reaches each, Enter presses it.
Panel {
    id: root

    // "Повторить заказ" runs: the button waits.
    property bool orderingAgain: false

    signal orderAgainRequested()
    signal saveRequested()
    signal printRequested()

    Flow {
        width: parent.width
        spacing: 8

        OutlinedButton {
            objectName: "orderAgainButton"
            text: root.orderingAgain ? "Добавляем…" : "Повторить заказ"
            iconName: "refresh"
            enabled: !root.orderingAgain
            Accessible.name: "Повторить заказ"
            onClicked: root.orderAgainRequested()
        }
        OutlinedButton {
            objectName: "saveReceiptButton"
            text: "Сохранить PDF"
            iconName: "document"
            Accessible.name: "Сохранить чек в PDF"
            onClicked: root.saveRequested()
        }
        OutlinedButton {
            objectName: "printReceiptButton"
            text: "Печать"
            iconName: "printer"
            Accessible.name: "Напечатать чек"
            onClicked: root.printRequested()
        }
    }
}
