pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews

// The floating bar of narrow windows: the current variant's price and the
// cart button for it.
FloatingIsland {
    id: root

    property var card: null
    property var variant: null

    padding: 12
    implicitHeight: 48 + 2 * padding + bottomMargin

    Item {
        anchors.fill: parent
        PriceText {
            anchors.left: parent.left
            anchors.right: cartButton.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            price: root.variant ? root.variant.price : 0
            oldPrice: root.variant ? root.variant.oldPrice : null
        }
        AddToCartButton {
            id: cartButton
            objectName: "barCartButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 180
            compact: false
            card: root.card
            variant: root.variant
        }
    }
}
