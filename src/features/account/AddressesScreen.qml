pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router
import Shop.Features.Account

// The signed-in shopper's saved delivery addresses and recipients. Nothing is
// added here: the checkout saves both when an order is placed, as the hints
// say. A bin deletes one after the shopper confirms; the list then reloads
// and a refusal shows the shop's message, keeping the card.
Item {
    id: root

    AddressesModel {
        id: lists
    }
    readonly property real barHeight: 64
    readonly property real inset: WindowMetrics.inset

    // What the open confirmation is about.
    property var pending: null
    property bool pendingIsAddress: true

    function refresh() {
        pull.refreshing = true
        lists.refresh()
    }

    function askRemove(row, isAddress) {
        root.pendingIsAddress = isAddress
        root.pending = row
        confirmDialog.createObject(root)
    }

    function remove() {
        const row = root.pending
        if (!row)
            return
        const task = root.pendingIsAddress ? lists.removeAddress(row.id) : lists.removeRecipient(row.id)
        task.then(result => {
            if (!result.ok && root.visible)
                Toast.show(root, result.message, ToastTone.Error)
        })
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible && lists.signedIn
        onActivated: root.refresh()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "addressesPage"
        anchors.fill: parent
        visible: lists.signedIn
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
                topPadding: root.barHeight + 16
                bottomPadding: 32
                spacing: 14

                SectionTitle {
                    width: parent.width
                    title: "Адреса доставки"
                    size: 17
                }
                AccountListBlock {
                    objectName: "addressesBlock"
                    width: parent.width
                    loading: lists.addressesLoading
                    failed: lists.addressesFailed
                    errorText: lists.addressesError
                    rows: lists.addresses
                    hint: "Адрес сохранится сам при первом заказе курьером."
                    icon: "pin"
                    removeLabel: "Удалить адрес"
                    onRetry: lists.retryAddresses()
                    onRemoveRequested: row => root.askRemove(row, true)
                }
                Item {
                    width: 1
                    height: 10
                }
                SectionTitle {
                    width: parent.width
                    title: "Получатели"
                    size: 17
                }
                AccountListBlock {
                    objectName: "recipientsBlock"
                    width: parent.width
                    loading: lists.recipientsLoading
                    failed: lists.recipientsFailed
                    errorText: lists.recipientsError
                    rows: lists.recipients
                    hint: "Получатель сохранится сам при первом заказе."
                    icon: "user"
                    removeLabel: "Удалить получателя"
                    onRetry: lists.retryRecipients()
                    onRemoveRequested: row => root.askRemove(row, false)
                }
            }
        }
    }

    PullIndicator {
        id: pull
        flickable: page
        topMargin: root.barHeight
        busy: lists.busy
        onBusyChanged: if (!busy) refreshing = false
    }

    SignInPrompt {
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        visible: !lists.signedIn
        title: "Адреса — в аккаунте"
        text: "Войдите, чтобы видеть адреса и получателей, сохранённые при заказах."
        next: Routes.addresses()
        onPushRequested: route => Navigation.router?.push(route)
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        title: "Адреса и получатели"
        backdrop: page
        leading: BackButton {}
    }

    // Made for each question and destroyed once closed: a dialog kept in the
    // window's overlay after closing would still hold back the window's
    // shortcuts (F5).
    Component {
        id: confirmDialog

        DialogFrame {
            id: dialog
            objectName: "removeDialog"
            title: root.pendingIsAddress ? "Удалить адрес?" : "Удалить получателя?"
            acceptText: "Удалить"
            rejectText: "Отмена"
            destructive: true
            onAccepted: root.remove()
            onClosed: dialog.destroy()
            Component.onCompleted: dialog.open()

            ShopText {
                width: parent.width
                text: root.pending ? root.pending.heading + (root.pending.detail !== "" ? "\n" + root.pending.detail : "") : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.greyText
                font: Theme.font(15)
            }
        }
    }
}
