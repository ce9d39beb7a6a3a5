pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A quiet line over a page whose data is the last seen because the shop does
// not answer: when that data came, in Russian ("сегодня в 14:05"), and that
// its prices are as they were then. Hidden while `seenAt` is not set.
Rectangle {
    id: root

    property date seenAt
    readonly property bool shown: !isNaN(seenAt.getTime())

    visible: shown
    implicitHeight: shown ? line.implicitHeight + 16 : 0
    radius: 10
    color: Theme.paleGrey

    Text {
        id: line
        anchors.fill: parent
        anchors.margins: 8
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: Theme.greyText
        font: Theme.font(13, Font.Medium)
        text: root.shown ? "Нет связи с магазином — показаны данные от " + Formatting.lastSeen(root.seenAt)
                           + ". Цены — на то время." : ""
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
