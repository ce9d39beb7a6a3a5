pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The loading form of the order pages: placeholder bars of the given heights.
Skeleton {
    id: root

    property var bars: [120, 120, 120, 120]

    Column {
        width: root.width
        spacing: 12

        Repeater {
            model: root.bars
            Bone {
                required property real modelData
                width: root.width
                height: modelData
                radius: 16
            }
        }
    }
}
