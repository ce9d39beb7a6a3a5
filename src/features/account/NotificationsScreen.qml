pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router
import Shop.Features.Account

// The shop's notifications to the signed-in shopper: order statuses, answers
// of the shop, product news. Opening the screen marks them seen on the
// server (once), which clears the unread badges of the bell and the profile.
Item {
    id: root

    NotificationsModel {
        id: notifications
    }
    readonly property real barHeight: 64
    readonly property real inset: WindowMetrics.inset

    function open(route) {
        Navigation.router?.push(route)
    }

    function refresh() {
        pull.refreshing = true
        notifications.refresh()
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible && notifications.signedIn
        onActivated: root.refresh()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "notificationsPage"
        anchors.fill: parent
        visible: notifications.signedIn
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        onDragEnded: if (contentY < -pull.threshold && !pull.refreshing) root.refresh()

        Column1 {
            id: content
            x: root.inset
            width: page.width - 2 * root.inset

            Column {
                id: list
                topPadding: root.barHeight + 16
                bottomPadding: 32
                spacing: 10

                Skeleton {
                    objectName: "notificationsSkeleton"
                    visible: notifications.showsLoading
                    width: parent.width
                    height: visible ? bones.height : 0
                    Column {
                        id: bones
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: 5
                            Bone {
                                width: bones.width
                                height: 72
                                radius: 16
                            }
                        }
                    }
                }

                ErrorState {
                    visible: notifications.showsError
                    width: parent.width
                    message: notifications.errorText
                    onRetry: root.refresh()
                }

                EmptyState {
                    visible: notifications.showsEmpty
                    width: parent.width
                    emoji: "🔔"
                    title: "Пока тихо"
                    text: "Здесь появятся статусы заказов, ответы магазина и новости о товарах."
                }

                Repeater {
                    model: notifications.hasContent ? notifications.items : []
                    delegate: NotificationRow {
                        required property var modelData
                        width: list.width
                        item: modelData
                        onOpenRoute: route => root.open(route)
                    }
                }
            }
        }
    }

    PullIndicator {
        id: pull
        flickable: page
        topMargin: root.barHeight
        busy: notifications.busy
        onBusyChanged: if (!busy) refreshing = false
    }

    SignInPrompt {
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        visible: !notifications.signedIn
        title: "Уведомления — в аккаунте"
        text: "Статусы заказов, ответы магазина и поступления товаров."
        next: Routes.notifications()
        onPushRequested: route => Navigation.router?.push(route)
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        title: "Уведомления"
        backdrop: page
        leading: BackButton {}
    }
}
