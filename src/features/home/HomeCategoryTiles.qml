pragma ComponentBehavior: Bound
import QtQuick
import Shop.Widgets
import Shop.State
import Shop.Features.Home

// "Каталог": the top-level categories as a horizontal strip of tiles.
Column {
    id: root
    property var categories: []
    property real inset: 16
    spacing: 10

    SectionTitle {
        x: root.inset
        width: root.width - 2 * root.inset
        title: "Каталог"
        size: 20
        TextButton {
            text: "Все разделы"
            onClicked: App.router.go("/catalog")
        }
    }

    ListView {
        id: strip
        width: root.width
        height: HomeRules.categoryTileHeight
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: root.inset
        rightMargin: root.inset
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.categories
        delegate: Reveal {
            id: cell
            required property var modelData
            required property int index
            width: HomeRules.categoryTileWidth
            height: strip.height
            CategoryTile {
                anchors.fill: parent
                category: cell.modelData
            }
        }
        // The wheel scrolls the strip sideways as well.
        WheelHandler {
            orientation: Qt.Vertical
            property: "contentX"
            target: strip
            rotationScale: -1
            acceptedDevices: PointerDevice.Mouse
        }
    }
}
