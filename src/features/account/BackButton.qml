pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router

// The bar's way back to the page underneath.
IconButton {
    iconName: "arrow-left"
    tooltip: "Назад"
    onClicked: Navigation.router?.pop()
}
