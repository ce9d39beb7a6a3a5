pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.App

// The floating glass tab bar of narrow windows: a frosted pill 66 px tall with
// a pale-blue highlight that glides to the selected entry.
Item {
    id: root
    property var items: []
    property int current: 0
    property Item backdrop: null
    signal selected(int index)

    height: 66 + 12
    readonly property real cellWidth: bar.width / Math.max(1, items.length)

    GlassSurface {
        id: bar
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.bottomMargin: 12
        backdrop: root.backdrop
        radius: 30
        blur: 22
        tintOpacity: 0.8
        borderColor: Qt.rgba(1, 1, 1, 0.75)
        borderWidth: 1
        shadow: true

        Rectangle {
            id: pill
            y: 7
            width: 56
            height: 32
            radius: 16
            color: "#E6DBEAFE"
            x: ShellRules.highlightX(bar.width, root.items.length, root.current)
            Behavior on x { NumberAnimation { duration: 260; easing.type: Easing.OutBack } }
        }

        Row {
            anchors.fill: parent
            Repeater {
                id: cells
                // By count, so that a changed badge or label keeps the entries (and the
                // keys on one of them) rather than making them anew.
                model: root.items.length
                delegate: TabCell {
                    id: cell
                    readonly property color tint: isCurrent ? Theme.deepBlue : Theme.mutedText
                    cells: cells
                    entry: root.items[index]
                    isCurrent: index === root.current
                    width: root.cellWidth
                    height: bar.height
                    onSelected: index => root.selected(index)

                    Column {
                        anchors.centerIn: parent
                        spacing: 3
                        Item {
                            width: 56
                            height: 32
                            anchors.horizontalCenter: parent.horizontalCenter
                            NavBadge {
                                anchors.centerIn: parent
                                iconName: ShellRules.iconFor(cell.entry.icon, cell.index, cell.isCurrent)
                                count: cell.entry.badge
                                iconColor: cell.tint
                                scale: cell.isCurrent ? 1.08 : 1.0
                                Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.OutBack } }
                            }
                        }
                        ShopText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: cell.entry.label
                            textFormat: Text.PlainText
                            font: Theme.font(10.5, cell.isCurrent ? 700 : 500)
                            color: cell.tint
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        hoverEnabled: true
                        onClicked: root.selected(cell.index)
                    }
                }
            }
        }
    }
}
