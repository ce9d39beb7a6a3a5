pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui
import Shop.Router
import Shop.Features.Orders

// One order: the greeting after checkout, the status and its steps, paying
// and changing the payment method, the items with their reviews, the amounts,
// the delivery and the history. Pull down, F5 or Ctrl+R reloads the order,
// keeping it on screen until the answer is in.
Item {
    id: root

    // From the route: the order's number (0 when the address held none) and
    // whether the shopper has just placed it.
    property int id: 0
    property bool placed: false

    OrderModel {
        id: orderModel
        orderId: root.id
        onPaymentSwitched: Toast.show(root, "Способ оплаты изменён", ToastTone.Success)
    }
    readonly property real barHeight: 56
    readonly property real inset: WindowMetrics.inset
    // The sheet that is open (payment methods or a review), made for that
    // one use and gone once it closes.
    property BottomSheet sheet: null

    function refresh() {
        pull.refreshing = true
        orderModel.refresh()
    }
    function pay() {
        const self = root
        orderModel.pay().then(result => {
            if (!result.ok && typeof self.showError === "function")
                self.showError(result.message)
        })
    }
    function changePayment() {
        const self = root
        orderModel.loadPaymentMethods().then(result => {
            // A failed load opens nothing and says nothing.
            if (result.ok && typeof self.openPaymentSheet === "function")
                self.openPaymentSheet()
        })
    }
    function openPaymentSheet() {
        root.sheet = paymentSheet.createObject(root, { methods: orderModel.paymentMethods })
        root.sheet?.open()
    }
    function choosePayment(code: string) {
        const self = root
        orderModel.choosePayment(code).then(result => {
            if (!result.ok && typeof self.showError === "function")
                self.showError(result.message)
        })
    }
    function openReview(item) {
        root.sheet = reviewSheet.createObject(root, { itemName: item.name, slug: item.slug, productId: item.productId })
        root.sheet?.open()
    }
    function reviewSent(productId: int) {
        orderModel.reviewSent(productId)
        Toast.show(root, "Спасибо! Отзыв появится после проверки магазином", ToastTone.Success)
    }
    function orderAgain() {
        orderAgainReply.follow(orderModel.orderAgain())
    }
    function saveReceipt() {
        const saved = orderModel.saveReceipt()
        Toast.show(root, saved.message, saved.ok ? ToastTone.Success : ToastTone.Error)
    }
    function printReceipt() {
        const refusal = orderModel.printReceipt()
        if (refusal !== "")
            root.showError(refusal)
    }
    function showError(message: string) {
        if (root.visible)
            Toast.show(root, message, ToastTone.Error)
    }

    OrderAgainReply {
        id: orderAgainReply
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible
        onActivated: root.refresh()
    }

    Component {
        id: paymentSheet
        // Made for one choice; its cards go with it when it closes.
        PaymentSheet {
            id: payment
            objectName: "paymentSheet"
            onChosen: code => root.choosePayment(code)
            onClosed: payment.destroy()
        }
    }
    Component {
        id: reviewSheet
        // Made for one review; the typed texts go with it when it closes.
        ReviewSheet {
            id: review
            objectName: "reviewSheet"
            onSent: root.reviewSent(review.productId)
            onClosed: review.destroy()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "orderPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        onDragEnded: if (contentY < -pull.threshold && !pull.refreshing) root.refresh()

        Column {
            id: content
            x: root.inset
            width: page.width - 2 * root.inset
            topPadding: root.barHeight + 16
            bottomPadding: WindowMetrics.navInset + 24

            BoundLoader {
                width: parent.width
                active: !orderModel.signedIn
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 40, 360) : 0
                sourceComponent: SignInPrompt {
                    objectName: "orderSignIn"
                    title: "Заказ — в аккаунте"
                    text: "Войдите, чтобы увидеть заказ и следить за доставкой."
                    next: Routes.order(root.id)
                    onPushRequested: route => Navigation.router.push(route)
                }
            }

            BoundLoader {
                width: parent.width
                active: orderModel.showsLoading
                visible: active
                sourceComponent: Column1 {
                    OrdersSkeleton {
                        objectName: "orderSkeleton"
                        bars: [120, 200]
                    }
                }
            }

            BoundLoader {
                width: parent.width
                active: orderModel.showsError
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 40, 360) : 0
                sourceComponent: ErrorState {
                    objectName: "orderError"
                    message: orderModel.errorText
                    onRetry: root.refresh()
                }
            }

            Column1 {
                width: parent.width
                visible: orderModel.hasContent

                ColumnLayout {
                    spacing: 12

                    Panel {
                        objectName: "placedPanel"
                        Layout.fillWidth: true
                        visible: root.placed

                        RowLayout {
                            width: parent.width
                            spacing: 12
                            SiteIcon {
                                name: "check-circle"
                                size: 28
                                color: Theme.success
                            }
                            DisplayText {
                                Layout.fillWidth: true
                                size: 15
                                wrapMode: Text.Wrap
                                text: "Заказ оформлен! Письмо с деталями ушло на почту."
                            }
                        }
                    }

                    OrderStatusPanel {
                        Layout.fillWidth: true
                        label: orderModel.statusLabel
                        color: orderModel.statusColor
                        createdLabel: orderModel.createdLabel
                        steps: orderModel.steps
                    }

                    OrderPaymentPanel {
                        objectName: "paymentPanel"
                        Layout.fillWidth: true
                        visible: orderModel.showsPayment
                        method: orderModel.paymentLabel
                        paymentStatus: orderModel.paymentStatusLabel
                        statusColor: orderModel.paymentStatusColor
                        canPay: orderModel.canPay
                        canChange: orderModel.canChange
                        paying: orderModel.paying
                        onPayRequested: root.pay()
                        onChangeRequested: root.changePayment()
                    }

                    OrderDetails {
                        Layout.fillWidth: true
                        order: orderModel
                        onReviewRequested: item => root.openReview(item)
                    }

                    OrderActions {
                        objectName: "orderActions"
                        Layout.fillWidth: true
                        orderingAgain: orderModel.orderingAgain
                        onOrderAgainRequested: root.orderAgain()
                        onSaveRequested: root.saveReceipt()
                        onPrintRequested: root.printReceipt()
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        spacing: 4

                        TextButton {
                            objectName: "webPageButton"
                            Layout.alignment: Qt.AlignHCenter
                            visible: orderModel.webUrl !== ""
                            text: "Открыть заказ на сайте"
                            iconName: "external"
                            onClicked: orderModel.openWebPage()
                        }
                        TextButton {
                            Layout.alignment: Qt.AlignHCenter
                            text: "На главную"
                            onClicked: Navigation.router.go(Routes.home())
                        }
                    }
                }
            }
        }
    }

    PullIndicator {
        id: pull
        flickable: page
        topMargin: root.barHeight
        busy: orderModel.busy
        onBusyChanged: if (!busy) refreshing = false
    }

    PageBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: page
        title: orderModel.title
        actions: CopyButton {
            objectName: "copyOrderNumber"
            visible: root.id > 0
            value: String(root.id)
            what: "номер заказа"
        }
    }
}
