pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router
import Shop.Features.Orders

// "Мои заказы": a guest is asked to sign in; a shopper sees the orders under
// way, then the finished ones under "История". Pull down, F5 or Ctrl+R
// reloads the list, keeping it on screen until the answer is in.
Item {
    id: root

    OrdersModel {
        id: orders
    }
    readonly property real barHeight: 56
    readonly property real inset: WindowMetrics.inset

    function refresh() {
        pull.refreshing = true
        orders.refresh()
    }
    function orderAgain(orderId: int) {
        orderAgainReply.follow(orders.orderAgain(orderId))
    }

    OrderAgainReply {
        id: orderAgainReply
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible && orders.signedIn
        onActivated: root.refresh()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "ordersPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        onDragEnded: if (orders.signedIn && contentY < -pull.threshold && !pull.refreshing) root.refresh()

        Column {
            id: content
            x: root.inset
            width: page.width - 2 * root.inset
            topPadding: root.barHeight + 16
            bottomPadding: WindowMetrics.navInset + 24
            spacing: 12

            readonly property real stateHeight: Math.max(page.height - root.barHeight - 40, 360)

            BoundLoader {
                width: parent.width
                active: !orders.signedIn
                visible: active
                height: active ? content.stateHeight : 0
                sourceComponent: SignInPrompt {
                    objectName: "ordersSignIn"
                    title: "Заказы — в аккаунте"
                    text: "Войдите, чтобы видеть историю и следить за доставкой."
                    next: Routes.orders()
                    onPushRequested: route => Navigation.router.push(route)
                }
            }

            BoundLoader {
                width: parent.width
                active: orders.showsLoading
                visible: active
                sourceComponent: Column1 {
                    OrdersSkeleton {
                        objectName: "ordersSkeleton"
                        bars: [120, 120, 120, 120]
                    }
                }
            }

            BoundLoader {
                width: parent.width
                active: orders.showsError
                visible: active
                height: active ? content.stateHeight : 0
                sourceComponent: ErrorState {
                    message: orders.errorText
                    onRetry: root.refresh()
                }
            }

            BoundLoader {
                width: parent.width
                active: orders.showsEmpty
                visible: active
                height: active ? content.stateHeight : 0
                sourceComponent: EmptyState {
                    objectName: "ordersEmpty"
                    emoji: "📦"
                    title: "Заказов пока нет"
                    text: "Первый заказ появится здесь сразу после оформления."

                    OutlinedButton {
                        text: "В каталог"
                        onClicked: Navigation.router.go(Routes.catalog())
                    }
                }
            }

            Repeater {
                model: orders.rows
                delegate: Column1 {
                    id: cell
                    required property string kind
                    required property var row
                    width: content.width
                    visible: orders.hasContent

                    BoundLoader {
                        sourceComponent: cell.kind === "heading" ? heading : card

                        Component {
                            id: heading
                            Item {
                                implicitHeight: headingTitle.implicitHeight + 12
                                SectionTitle {
                                    id: headingTitle
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.bottom: parent.bottom
                                    size: 17
                                    title: cell.row.title
                                }
                            }
                        }
                        Component {
                            id: card
                            OrderCard {
                                card: cell.row
                                orderingAgain: orders.orderingAgain
                                onOrderAgainRequested: root.orderAgain(cell.row.id)
                            }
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
        busy: orders.busy
        onBusyChanged: if (!busy) refreshing = false
    }

    PageBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: page
        title: "Мои заказы"
    }
}
