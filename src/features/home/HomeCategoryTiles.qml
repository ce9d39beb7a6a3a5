pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Providers
import Shop.Router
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
            onClicked: Navigation.router.go(Routes.catalog())
        }
    }

    // The strip, with the arrows and the wheel of every rail: a plain
    // vertical wheel over it scrolls the page.
    Item {
        width: root.width
        height: HomeRules.categoryTileHeight

        ListView {
            id: strip
            objectName: "categoryStrip"
            anchors.fill: parent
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
        }

        HoverHandler {
            id: hover
        }

        RailControls {
            view: strip
            stride: HomeRules.categoryTileWidth + strip.spacing
            hovered: hover.hovered
        }
    }
}
