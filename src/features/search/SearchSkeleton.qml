pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews

// The results' shape while the shop answers: four tiles in the product
// grid's layout, under a shimmer.
Skeleton {
    id: root

    // Where the first row starts, below the bar.
    property real topInset: 0
    readonly property var layout: Tiles.productGrid(Window.width > 0 ? Window.width : width)
    readonly property real inner: width - 32
    readonly property real tileWidth: Math.max(0, (inner - layout.spacing * (layout.columns - 1)) / layout.columns)

    Column {
        x: 16
        y: root.topInset
        width: root.inner
        spacing: 16

        Bone { width: 120; height: 18; radius: 8 }
        Grid {
            columns: root.layout.columns
            columnSpacing: root.layout.spacing
            rowSpacing: root.layout.spacing
            Repeater {
                model: 4
                Bone { width: root.tileWidth; height: root.layout.tileHeight; radius: 16 }
            }
        }
    }
}
