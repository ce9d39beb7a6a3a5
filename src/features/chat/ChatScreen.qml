pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui
import Shop.Router
import Shop.Features.Chat

// The shopper's conversation with the shop: bubbles grouped by sender, the
// shop's answers arriving through the chat's polling, and the composer at the
// bottom. The list scrolls to the newest message on open, when messages
// arrive and after a send.
Item {
    id: root

    ChatModel {
        id: conversation
        shown: root.visible
        inActiveWindow: root.Window.active
        onToBottomRequested: root.toBottom()
    }
    readonly property real barHeight: 64
    readonly property real inset: WindowMetrics.inset

    // After the next frame: the new rows are laid out by then.
    function toBottom() {
        scrollLater.restart()
    }

    function send() {
        conversation.send().then(result => {
            if (!result.ok && result.message !== "" && root.visible)
                Toast.show(root, result.message, ToastTone.Error)
        })
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        visible: conversation.signedIn
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "chatList"
                anchors.fill: parent
                visible: conversation.hasContent
                model: conversation.messages
                topMargin: root.barHeight + 8
                bottomMargin: 16
                cacheBuffer: 2000
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                // Where the column of bubbles lies: at most 720 wide, centred.
                readonly property real columnWidth: Math.min(width - 2 * root.inset, 720)
                readonly property real columnX: (width - columnWidth) / 2
                readonly property real end: Math.max(originY - topMargin, originY + contentHeight + bottomMargin - height)

                delegate: ChatBubble {
                    width: list.width
                    columnX: list.columnX
                    columnWidth: list.columnWidth
                    maxBubbleWidth: 0.78 * WindowMetrics.width
                }

                onVisibleChanged: if (visible) root.toBottom()
            }

            NumberAnimation {
                id: scrolling
                target: list
                property: "contentY"
                duration: 250
                easing.type: Easing.OutCubic
                // Rows laid out during the animation may move the end.
                onFinished: if (Math.abs(list.contentY - list.end) > 1) list.positionViewAtEnd()
            }
            Timer {
                id: scrollLater
                interval: 16
                onTriggered: {
                    if (!list.visible || list.count === 0)
                        return
                    list.forceLayout()
                    scrolling.stop()
                    scrolling.from = list.contentY
                    scrolling.to = list.end
                    scrolling.start()
                }
            }

            Spinner {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: root.barHeight / 2
                visible: conversation.showsLoading
                size: 28
                stroke: 2
                color: Theme.primary
            }

            ErrorState {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: root.barHeight / 2
                width: Math.min(parent.width - 2 * root.inset, 480)
                visible: conversation.showsError
                message: conversation.errorText
                onRetry: conversation.retry()
            }

            EmptyState {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: root.barHeight / 2
                width: Math.min(parent.width - 2 * root.inset, 480)
                visible: conversation.showsEmpty
                emoji: "💬"
                title: "Напишите нам"
                text: "Магазин отвечает здесь же — переписка видна и на сайте, в «Чатах» кабинета."
            }
        }

        ChatComposer {
            id: composer
            Layout.fillWidth: true
            chat: conversation
            inset: root.inset
            onSendRequested: root.send()
        }
    }

    SignInPrompt {
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        visible: !conversation.signedIn
        title: "Чат — в аккаунте"
        text: "Войдите, чтобы написать магазину: заказы, возвраты, вопросы о товарах."
        next: Routes.chat()
        onPushRequested: route => Navigation.router?.push(route)
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: list
        leading: IconButton {
            iconName: "arrow-left"
            tooltip: "Назад"
            onClicked: Navigation.router?.pop()
        }
        titleContent: Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 1

            DisplayText {
                objectName: "chatTitle"
                width: parent.width
                size: 18
                text: conversation.title
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            ShopText {
                width: parent.width
                visible: conversation.hint !== ""
                text: conversation.hint
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.greyText
                font: Theme.font(12)
            }
        }
    }

    Component.onCompleted: if (conversation.signedIn) composer.field.forceActiveFocus()
}
