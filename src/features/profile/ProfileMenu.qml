pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Profile

// A panel of menu rows, one under the other with a divider between them.
// `entries` are maps {icon, label, badge?, destructive?, …}; a row's tap
// reports its entry.
Panel {
    id: root

    property var entries: []
    signal activated(var entry)

    padding: 6

    Column {
        width: root.availableWidth

        Repeater {
            model: root.entries

            Column {
                id: row
                required property var modelData
                required property int index
                width: parent.width

                Rectangle {
                    visible: row.index > 0
                    x: 48
                    width: parent.width - 48
                    height: 1
                    color: Theme.lightBorder
                }
                ProfileMenuItem {
                    objectName: "menuItem"
                    width: parent.width
                    icon: row.modelData.icon
                    label: row.modelData.label
                    badge: row.modelData.badge ?? 0
                    destructive: row.modelData.destructive ?? false
                    onTapped: root.activated(row.modelData)
                }
            }
        }
    }
}
