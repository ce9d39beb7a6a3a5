pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Home

// The categories offered under the breadcrumbs, as one row of picture tiles
// that scrolls sideways; a tile opens its category.
ListView {
    id: root

    property var categories: []

    objectName: "subcategories"
    height: categories.length > 0 ? 140 : 0
    orientation: ListView.Horizontal
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    spacing: 10
    model: categories

    // Wide enough for a two-word name ("Кухонный текстиль") in one line;
    // three tiles still fit a narrow window.
    readonly property real tileWidth: WindowMetrics.tablet ? 160 : 136

    delegate: CategoryTile {
        required property var modelData
        width: root.tileWidth
        height: 136
        category: modelData
    }
}
