pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews

// A listing's shape while its first page loads: a line for the count and the
// buttons, then six tiles in the grid's columns.
Skeleton {
    id: root
    readonly property var layout: Tiles.productGrid(Window.width > 0 ? Window.width : width)
    readonly property real tileWidth: (width - layout.spacing * (layout.columns - 1)) / layout.columns

    Column {
        width: root.width
        spacing: 16
        Row {
            width: parent.width
            spacing: 8
            Item { width: Math.max(0, parent.width - 2 * 140 - 16); height: 40 }
            Bone { width: 140; height: 40; radius: 12 }
            Bone { width: 140; height: 40; radius: 12 }
        }
        Grid {
            columns: root.layout.columns
            columnSpacing: root.layout.spacing
            rowSpacing: root.layout.spacing
            Repeater {
                model: 6
                Bone { width: root.tileWidth; height: root.layout.tileHeight; radius: 16 }
            }
        }
    }
}
