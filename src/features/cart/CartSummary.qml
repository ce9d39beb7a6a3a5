pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui
import Shop.Router
import Shop.Features.Cart

// The floating total of the cart: how many units and what they cost, and the
// button that goes on to the checkout (through the sign-in page for a guest).
// It keeps clear of the floating navigation bar of narrow windows.
FloatingIsland {
    id: root

    required property CartModel cart
    property Item pageBackdrop: null

    bottomMargin: WindowMetrics.wide ? 12 : 12 + 78
    padding: 16
    backdrop: pageBackdrop

    Column1 {
        anchors.fill: parent

        ColumnLayout {
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                ShopText {
                    objectName: "cartUnits"
                    text: root.cart.unitsText
                    textFormat: Text.PlainText
                    color: Theme.greyText
                    font: Theme.font(15, Font.Medium)
                }
                Item { Layout.fillWidth: true }
                DisplayText {
                    objectName: "cartTotal"
                    size: 22
                    text: root.cart.totalText
                }
            }
            GlowButton {
                objectName: "checkoutButton"
                Layout.fillWidth: true
                text: root.cart.checkoutLabel
                enabled: root.cart.canCheckout
                busy: false
                onClicked: Navigation.router.push(root.cart.checkoutRoute)
            }
        }
    }
}
