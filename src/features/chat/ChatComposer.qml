pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui
import Shop.Features.Chat

// The message field under the conversation: grows from one line to five,
// then scrolls; Enter sends, Shift+Enter starts a new line. The round button
// sends too, and shows a spinner while a message is on its way.
Rectangle {
    id: root

    required property ChatModel chat
    property real inset: 16
    readonly property alias field: area
    signal sendRequested()

    color: Theme.surface
    implicitHeight: row.implicitHeight + 20

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.lightBorder
    }

    FontMetrics {
        id: metrics
        font: area.font
    }

    RowLayout {
        id: row
        width: Math.min(root.width - 2 * root.inset, 720)
        x: (root.width - width) / 2
        y: 10
        spacing: 10

        Rectangle {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            // One line at least, five at most; longer texts scroll inside.
            readonly property real maxHeight: 5 * Math.ceil(metrics.lineSpacing) + area.topPadding + area.bottomPadding
            implicitHeight: Math.min(Math.max(area.implicitHeight, 40), maxHeight)
            radius: 20
            color: Theme.background
            border.width: 1
            border.color: area.activeFocus ? Theme.primary : Theme.lightBorder

            Flickable {
                id: scroller
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                clip: true
                contentWidth: width
                contentHeight: area.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                TextArea.flickable: TextArea {
                    id: area
                    TextContextMenu {}
                    objectName: "composerField"
                    placeholderText: "Сообщение магазину"
                    placeholderTextColor: Theme.mutedText
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    color: Theme.ink
                    font: Theme.font(15)
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 10
                    bottomPadding: 10
                    background: null
                    Accessible.name: "Сообщение магазину"
                    text: root.chat.draft
                    onTextChanged: if (root.chat.draft !== text) root.chat.draft = text

                    Keys.onPressed: event => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                && !(event.modifiers & Qt.ShiftModifier)) {
                            event.accepted = true
                            root.sendRequested()
                        } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                            // Tab moves on, as from any other field: a message
                            // to the shop has no use for a tab character.
                            event.accepted = true
                            const forward = event.key === Qt.Key_Tab
                            const next = area.nextItemInFocusChain(forward)
                            if (next)
                                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                        }
                    }
                }
            }
        }

        IconButton {
            objectName: "sendButton"
            Layout.alignment: Qt.AlignBottom
            filled: true
            iconName: "arrow-up"
            tooltip: "Отправить"
            busy: root.chat.sending
            onClicked: root.sendRequested()
        }
    }

    // The view-model clears the draft after a send: the field follows.
    Connections {
        target: root.chat
        function onDraftChanged() {
            if (area.text !== root.chat.draft)
                area.text = root.chat.draft
        }
    }
}
