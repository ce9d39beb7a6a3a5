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
    signal selected(int index)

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
            model: root.items
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                readonly property bool isCurrent: index === root.current
                readonly property color tint: isCurrent ? "white" : "#94A3B8"
                width: 64
                height: box.height + 6
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                Accessible.role: Accessible.PageTab
                Accessible.name: cell.modelData.label
                Accessible.selected: cell.isCurrent
                Accessible.onPressAction: root.selected(cell.index)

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
                            iconName: ShellRules.iconFor(cell.modelData.icon, cell.index, cell.isCurrent)
                            count: cell.modelData.badge
                            iconColor: cell.tint
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: cell.modelData.label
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
    }
}
