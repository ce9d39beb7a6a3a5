pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// What the search shows before a text long enough is typed: the recent
// search texts as chips, newest first, with "Очистить", and a hint on what
// can be searched.
Flickable {
    id: root

    // The texts, newest first.
    property var history: []
    // Room above the content, under the top bar.
    property real topInset: 0

    signal picked(string text)
    signal clearRequested()

    readonly property real inner: Math.min(720, width - 2 * WindowMetrics.inset)

    contentWidth: width
    contentHeight: column.y + column.height + 24
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: column
        x: (root.width - width) / 2
        y: root.topInset + 16
        width: root.inner
        spacing: 12

        Item {
            objectName: "historyHeader"
            width: parent.width
            height: clearButton.implicitHeight
            visible: root.history.length > 0

            ShopText {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Вы искали"
                textFormat: Text.PlainText
                color: Theme.ink
                font: Theme.font(17, Font.Bold)
            }
            TextButton {
                id: clearButton
                objectName: "clearHistoryButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Очистить"
                Accessible.name: "Очистить историю поиска"
                onClicked: root.clearRequested()
            }
        }

        Flow {
            objectName: "historyChips"
            width: parent.width
            spacing: 8
            visible: root.history.length > 0

            Repeater {
                model: root.history
                Chip {
                    required property string modelData
                    iconName: "search"
                    text: modelData
                    Accessible.name: "Искать «" + modelData + "»"
                    onClicked: root.picked(modelData)
                }
            }
        }

        EmptyState {
            width: parent.width
            height: implicitHeight
            emoji: "🔎"
            title: "Начните вводить"
            text: "Название товара, бренд или раздел — от двух символов. Раскладку и опечатки поправим сами."
        }
    }
}
