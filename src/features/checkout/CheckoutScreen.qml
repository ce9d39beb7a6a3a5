pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router
import Shop.Features.Checkout

// The checkout: five sections of the form (delivery, recipient, payment,
// promo code and points, comment) beside or above the summary with the
// amount to pay and the button that places the order. Every rule lives in
// CheckoutModel; this page lays it out and relays the shopper's actions.
Item {
    id: root

    CheckoutModel {
        id: checkout
        onPlaced: (orderRoute, paymentUrl) => root.showOrder(orderRoute, paymentUrl)
    }

    readonly property bool wide: WindowMetrics.wide
    readonly property real inset: WindowMetrics.inset
    readonly property real barHeight: 64
    readonly property real summaryWidth: 360
    // The keyboard has been put on the form once; later loads leave it where
    // the shopper moved it.
    property bool focusPlaced: false

    // The first control of the form takes the focus when the form first
    // shows, so that the keyboard works at once.
    function placeFocus() {
        // Not while another page covers this one (a sign-in on top).
        if (root.focusPlaced || !content.visible || !root.visible)
            return
        const first = delivery.firstControl()
        if (!first)
            return
        root.focusPlaced = true
        first.forceActiveFocus(Qt.OtherFocusReason)
    }
    // On the next turn of the event loop, once the form is laid out.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: root.placeFocus()
    }
    Connections {
        target: checkout
        function onOptionsChanged() { focusLater.restart() }
    }
    Component.onCompleted: focusLater.restart()
    onVisibleChanged: focusLater.restart()

    // The placed order: the payment page in the browser when the shop asks
    // for online payment, then the order's page in place of this one.
    function showOrder(orderRoute: string, paymentUrl: string) {
        if (paymentUrl !== "")
            UrlOpener.open(paymentUrl)
        Navigation.router.replace(orderRoute)
    }

    function submit() {
        checkout.submit().then(result => {
            if (result.ok)
                return
            Toast.show(root, result.message, ToastTone.Error)
            errorLater.restart()
        })
    }
    function applyPromo() {
        checkout.applyPromo().then(result => {
            if (!result.ok)
                Toast.show(root, result.message, ToastTone.Error)
        })
    }
    // The sheet opens itself once made, and is destroyed when it closes.
    function pickPoint() {
        pickupSheet.createObject(root, { checkout: checkout })
    }
    // Once the error lines are laid out.
    Timer {
        id: errorLater
        interval: 0
        onTriggered: root.showFirstError()
    }
    // The field of the first refused key, scrolled into view.
    function showFirstError() {
        const key = checkout.firstErrorKey
        let item = null
        if (key === "recipient_name" || key === "recipient_phone")
            item = recipient.itemFor(key)
        else if (key === "payment_method")
            item = payment
        else if (key !== "")
            item = delivery.itemFor(key)
        if (item)
            root.reveal(item)
    }
    // Scrolls the page so that `item` is clear of the bar and the bottom edge.
    function reveal(item: Item) {
        if (!item || !content.visible)
            return
        const top = item.mapToItem(content, 0, 0).y
        const bottom = top + item.height
        const viewTop = page.contentY + root.barHeight + 8
        const viewBottom = page.contentY + page.height - 16
        let y = page.contentY
        if (top < viewTop)
            y = top - root.barHeight - 16
        else if (bottom > viewBottom)
            y = bottom - page.height + 24
        page.contentY = Math.max(0, Math.min(y, page.contentHeight - page.height))
    }

    Component {
        id: pickupSheet
        PickupSheet {
            id: sheetItem
            onPicked: point => sheetItem.checkout.choosePickupPoint(point)
            onClosed: sheetItem.destroy()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // Declared first so that Tab starts at the back button.
    GlassAppBar {
        id: bar
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: page
        title: "Оформление заказа"
        leading: IconButton {
            iconName: "arrow-left"
            tooltip: "Назад"
            onClicked: Navigation.router.pop()
        }
    }

    Flickable {
        id: page
        objectName: "checkoutPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            width: page.width
            topPadding: root.barHeight + 8
            bottomPadding: 24

            BoundLoader {
                width: parent.width
                active: checkout.showsSignIn
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 32, 360) : 0
                sourceComponent: SignInPrompt {
                    objectName: "checkoutSignIn"
                    title: "Войдите, чтобы оформить заказ"
                    text: "Товары из корзины перейдут в аккаунт, а после входа вы вернётесь к оформлению."
                    next: Routes.checkout()
                    onPushRequested: route => Navigation.router.push(route)
                }
            }
            BoundLoader {
                width: parent.width
                active: checkout.showsLoading
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 32, 240) : 0
                sourceComponent: Item {
                    Spinner {
                        anchors.centerIn: parent
                        size: 32
                        stroke: 3
                        color: Theme.primary
                    }
                }
            }
            BoundLoader {
                width: parent.width
                active: checkout.showsError
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 32, 360) : 0
                sourceComponent: ErrorState {
                    message: checkout.errorText
                    onRetry: checkout.retry()
                }
            }
            BoundLoader {
                width: parent.width
                active: checkout.cartEmpty
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 32, 360) : 0
                sourceComponent: EmptyState {
                    emoji: "🛒"
                    title: "Корзина пуста"
                    text: "Нечего оформлять."
                    OutlinedButton {
                        text: "В каталог"
                        onClicked: Navigation.router.go(Routes.catalog())
                    }
                }
            }

            Item {
                id: content
                objectName: "checkoutContent"
                x: root.inset
                width: parent.width - 2 * root.inset
                height: root.wide ? Math.max(form.height, summary.height) : form.height + 24 + summary.height
                visible: checkout.hasContent && !checkout.cartEmpty

                Column {
                    id: form
                    width: root.wide ? content.width - root.summaryWidth - 24 : content.width
                    spacing: 28

                    CheckoutSection {
                        width: form.width
                        title: "Доставка"
                        DeliveryBlock {
                            id: delivery
                            width: form.width
                            checkout: checkout
                            onPickRequested: root.pickPoint()
                        }
                    }
                    CheckoutSection {
                        width: form.width
                        title: "Получатель"
                        RecipientBlock {
                            id: recipient
                            width: form.width
                            checkout: checkout
                        }
                    }
                    CheckoutSection {
                        width: form.width
                        title: "Оплата"
                        PaymentBlock {
                            id: payment
                            width: form.width
                            checkout: checkout
                        }
                    }
                    CheckoutSection {
                        width: form.width
                        title: "Промокод и баллы"
                        PromoBlock {
                            width: form.width
                            checkout: checkout
                            onApplyRequested: root.applyPromo()
                        }
                    }
                    CheckoutSection {
                        width: form.width
                        title: "Комментарий к заказу"
                        CheckoutTextArea {
                            objectName: "notesField"
                            width: form.width
                            lines: 3
                            label: "Пожелания к сборке или доставке"
                            text: checkout.notes
                            onTextChanged: checkout.notes = text
                        }
                    }
                }

                SummaryCard {
                    id: summary
                    // Beside a long form the summary keeps to the top of the
                    // view while the page scrolls (when it fits in the view),
                    // so the amount and the button stay at hand.
                    readonly property bool sticks: root.wide
                        && summary.height <= page.height - root.barHeight - 24
                    x: root.wide ? form.width + 24 : 0
                    y: !root.wide ? form.height + 24
                       : !sticks ? 0
                       : Math.max(0, Math.min(page.contentY + root.barHeight + 8 - content.y,
                                              content.height - summary.height))
                    width: root.wide ? root.summaryWidth : content.width
                    checkout: checkout
                    onSubmitRequested: root.submit()
                }
            }
        }
    }

    // A control reached with Tab is scrolled into view.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const focused = root.Window.activeFocusItem
            if (!focused || !content.visible || !root.visible)
                return
            for (let item = focused; item; item = item.parent) {
                if (item === content) {
                    root.reveal(focused)
                    return
                }
            }
        }
    }
}
