pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// What the shopper can do with a whole order on its page: put its lines into
// the cart again. The buttons wrap onto more rows in a narrow window; Tab
// reaches each, Enter presses it.
Panel {
    id: root

    // "Повторить заказ" runs: the button waits.
    property bool orderingAgain: false

    signal orderAgainRequested()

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
    }
}
