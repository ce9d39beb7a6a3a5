pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The tab's shape while the tree loads: six panel-high bars.
Skeleton {
    id: root
    implicitHeight: bars.height

    Column {
        id: bars
        width: root.width
        spacing: 12
        Repeater {
            model: 6
            Bone { width: bars.width; height: 88; radius: 16 }
        }
    }
}
