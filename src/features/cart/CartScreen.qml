pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui
import Shop.ProductViews
import Shop.Router
import Shop.Features.Cart

// The cart tab: a spinner until the cart is known; the empty state with the
// recently viewed products; or the lines in one centred column, the guest's
// note about showcase prices, and the floating summary with the way to the
// checkout. "Очистить" in the bar empties the cart after asking.
Item {
    id: root

    // The screen's state, lines and actions.
    CartModel {
        id: cartModel
    }
    readonly property real barHeight: 56
    readonly property real inset: WindowMetrics.inset
    property real bottomInset: WindowMetrics.navInset
    // Toasts rise above the floating summary.
    readonly property real toastClearance: summary.visible ? summary.height : 0

    // The answer to one of this screen's changes: a refusal (already rolled
    // back) shows the server's message, while this screen is still shown.
    function answered(result) {
        if (!result.ok && root.visible)
            Toast.show(root, result.message, ToastTone.Error)
    }
    function setQuantity(variantId, value: int) {
        const self = root
        cartModel.setQuantity(variantId, value).then(result => {
            if (typeof self.answered === "function")
                self.answered(result)
        })
    }
    // A refused clearing brings the lines back and shows nothing.
    function clearAll() {
        cartModel.clear()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Spinner {
        objectName: "cartSpinner"
        anchors.centerIn: parent
        visible: cartModel.showsLoading
        size: 32
        stroke: 3
        color: Theme.primary
    }

    Flickable {
        id: emptyPage
        objectName: "cartEmptyPage"
        anchors.fill: parent
        visible: cartModel.showsEmpty
        contentWidth: width
        contentHeight: emptyColumn.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: emptyColumn
            width: emptyPage.width
            topPadding: root.barHeight + 24
            spacing: 28

            EmptyState {
                objectName: "cartEmptyState"
                width: parent.width
                emoji: "🛒"
                title: "Корзина пуста"
                text: "Загляните в каталог — там точно найдётся нужное."

                OutlinedButton {
                    text: "В каталог"
                    onClicked: Navigation.router.go(Routes.catalog())
                }
            }

            ProductRail {
                objectName: "cartRecent"
                width: parent.width
                inset: root.inset
                title: "Недавно смотрели"
                cards: cartModel.recent
                active: emptyPage.visible
            }

            Item {
                width: 1
                height: root.bottomInset
            }
        }
    }

    // The lines, then the guest's note. A Repeater over the line list makes
    // one row per line and changes only the rows whose lines changed.
    Flickable {
        id: list
        objectName: "cartLines"
        anchors.fill: parent
        visible: cartModel.hasLines
        contentWidth: width
        contentHeight: lines.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: lines
            x: root.inset
            width: list.width - 2 * root.inset
            topPadding: root.barHeight + 12
            // Room for the floating summary under the last row.
            bottomPadding: root.bottomInset + 160
            spacing: 12

            Repeater {
                model: cartModel.lines
                delegate: Column1 {
                    id: cell
                    required property var line
                    required property string sumText
                    required property string unitPriceText
                    width: lines.width

                    CartRow {
                        line: cell.line
                        sumText: cell.sumText
                        unitPriceText: cell.unitPriceText
                        rules: cartModel
                        onQuantityRequested: value => root.setQuantity(cell.line.variantId, value)
                        onRemoveRequested: root.setQuantity(cell.line.variantId, 0)
                    }
                }
            }

            Column1 {
                width: lines.width
                visible: cartModel.showsGuestNote
                Panel {
                    objectName: "guestNote"
                    ShopText {
                        width: parent.width
                        text: "Суммы — по ценам витрины. Точный итог с вашими условиями и доставкой посчитается при оформлении."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.greyText
                        font: Theme.font(13)
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Theme.lineHeight(13, 1.45)
                    }
                }
            }
        }
    }

    CartSummary {
        id: summary
        objectName: "cartSummary"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: cartModel.hasLines
        cart: cartModel
        pageBackdrop: list
    }

    GlassAppBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        titleSpacing: root.inset
        title: cartModel.title
        backdrop: cartModel.hasLines ? list : emptyPage

        actions: TextButton {
            objectName: "clearCartButton"
            visible: cartModel.hasLines
            text: "Очистить"
            onClicked: clearDialog.open()
        }
    }

    DialogFrame {
        id: clearDialog
        objectName: "clearCartDialog"
        title: "Очистить корзину?"

        // "Отмена" answers no, "Очистить" yes; Esc and a click outside
        // close the dialog without clearing.
        RowLayout {
            width: parent ? parent.width : 0
            spacing: 10
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "clearCartCancel"
                text: "Отмена"
                onClicked: clearDialog.reject()
            }
            FilledButton {
                objectName: "clearCartConfirm"
                text: "Очистить"
                onClicked: clearDialog.accept()
            }
        }
        onAccepted: root.clearAll()
    }
}
