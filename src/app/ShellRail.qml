pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.App

// The dark side rail of wide windows: the logo mark over a drifting colour
// background, then the five entries.
Rectangle {
    id: root
    property var items: []
    property int current: 0
    // Products in the compare list: the way to their page under the tabs.
    property int compareCount: 0
    signal selected(int index)
    signal compareRequested()

    color: Theme.slate
    clip: true

    MeshBackground {
        anchors.fill: parent
    }
    Noise {
        anchors.fill: parent
        opacity: 0.05
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 22
        spacing: 0

        ShopMark {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 40
            dark: true
        }
        Item { width: 1; height: 28 }

        Repeater {
            id: cells
            // By count, so that a changed badge or label keeps the entries (and the
            // keys on one of them) rather than making them anew.
            model: root.items.length
            delegate: TabCell {
                id: cell
                readonly property color tint: isCurrent ? "white" : "#94A3B8"
                cells: cells
                entry: root.items[index]
                isCurrent: index === root.current
                ground: Theme.slate
                face: Theme.slate
                width: 64
                height: box.height + 6
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                onSelected: index => root.selected(index)

                Rectangle {
                    id: box
                    width: 64
                    height: inner.implicitHeight + 16
                    radius: 8
                    color: cell.isCurrent ? Qt.rgba(1, 1, 1, 0.10)
                                          : (area.containsMouse ? Qt.rgba(1, 1, 1, 0.10) : "transparent")
                    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }

                    Column {
                        id: inner
                        anchors.centerIn: parent
                        spacing: 3
                        NavBadge {
                            anchors.horizontalCenter: parent.horizontalCenter
                            iconName: ShellRules.iconFor(cell.entry.icon, cell.index, cell.isCurrent)
                            count: cell.entry.badge
                            iconColor: cell.tint
                        }
                        ShopText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: cell.entry.label
                            textFormat: Text.PlainText
                            font: Theme.font(10, 500)
                            color: cell.tint
                        }
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.selected(cell.index)
                    }
                }
            }
        }

        Item { width: 1; height: 16; visible: root.compareCount > 0 }
        CompareShortcut {
            objectName: "railCompare"
            anchors.horizontalCenter: parent.horizontalCenter
            dark: true
            count: root.compareCount
            onActivated: root.compareRequested()
        }
    }
}
