pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Providers
import Shop.Router
import Shop.Ui
import Shop.ProductViews

// The cart button of a product. What it shows follows from the card, the
// chosen variant (on the product page) and how many of that variant are in the
// cart: "Выбрать" for a product with several variants, "Нет в наличии",
// "В корзину", or a stepper once the product is in the cart. "В корзину" and
// the stepper change the cart; a finished add is confirmed by a toast.
Item {
    id: root

    property var card: null
    property var variant: null
    readonly property int variantId: variant ? (variant.id ?? 0) : (card ? (card.variantId ?? 0) : 0)
    // How many of the variant the cart holds; reading `count` makes the
    // binding follow every new cart state.
    property int quantity: App.cart.count >= 0 && variantId > 0 ? App.cart.quantityOf(variantId) : 0
    property bool compact: true

    readonly property var choice: Tiles.cartButton(card, variant, quantity)
    readonly property int kind: choice.kind
    readonly property real buttonHeight: compact ? 36 : 48

    // "Выбрать": the variant is picked on the product page.
    signal chooseRequested()
    // "В корзину" (the cart is already asked to add).
    signal addRequested()
    // The stepper's new value; 0 removes the line (the cart is already asked).
    signal quantityRequested(int value)

    function add() {
        root.addRequested()
        const self = root
        App.cart.add(root.card, root.variant).then(result => {
            // The button may have gone (its tile scrolled away) meanwhile.
            if (typeof self.answered === "function")
                self.answered(result, true)
        })
    }

    function setQuantity(value: int) {
        root.quantityRequested(value)
        const self = root
        App.cart.setQuantity(root.variantId, value).then(result => {
            if (typeof self.answered === "function")
                self.answered(result, false)
        })
    }

    // The cart's answer to this button's own change, while it is still on
    // screen: a finished add is confirmed, a refusal (already rolled back) is
    // shown as an error toast where it was made.
    function answered(result, added: bool) {
        if (!root.visible)
            return
        if (!result.ok)
            Toast.show(root, result.message, ToastTone.Error)
        else if (added)
            root.confirmAdded(() => Navigation.router?.go(Routes.cart()))
    }

    // Called by the owner once an add has gone through, while this button is
    // still on screen: the confirmation toast, whose "Перейти" runs `goToCart`.
    function confirmAdded(goToCart) {
        Toast.show(root, "Товар в корзине", ToastTone.Success, "Перейти", goToCart)
    }

    implicitWidth: compact ? 148 : 240
    implicitHeight: buttonHeight

    // Only the form the choice asks for is made: a grid of tiles holds one
    // control per tile, not three.
    BoundLoader {
        id: form
        anchors.fill: parent
        sourceComponent: root.kind === CartButton.Choose ? chooseForm
                       : root.kind === CartButton.Stepper ? stepperForm : filledForm
    }

    Component {
        id: filledForm
        FilledButton {
            objectName: "filledButton"
            enabled: root.choice.enabled
            text: root.choice.label
            leftPadding: 12
            rightPadding: 12
            topPadding: 0
            bottomPadding: 0
            font: Theme.font(root.compact ? 13 : 15, Font.Bold)
            onClicked: root.add()
        }
    }

    Component {
        id: chooseForm
        OutlinedButton {
            objectName: "chooseButton"
            text: root.choice.label
            leftPadding: 12
            rightPadding: 12
            topPadding: 0
            bottomPadding: 0
            font: Theme.font(root.compact ? 13 : 15, Font.DemiBold)
            onClicked: root.chooseRequested()
        }
    }

    Component {
        id: stepperForm
        Item {
            QuantityStepper {
                objectName: "stepper"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                value: root.choice.quantity
                min: 0
                max: Tiles.stepperMax
                compact: root.compact
                filled: true
                onChanged: value => root.setQuantity(value)
            }
        }
    }
}
