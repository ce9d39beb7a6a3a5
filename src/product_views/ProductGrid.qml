pragma ComponentBehavior: Bound
import QtQuick
import Shop.Providers
import Shop.ProductViews

// The grid of product tiles of the category, search and favourites pages,
// laid out by the grid rule for the window's width (not the grid's own): 2 to
// 5 columns, 12 px gaps, a fixed tile height. Tiles are built as they scroll
// into view. Place it with the page's 16 px side insets.
GridView {
    id: root

    // A JS array of cards, or a ProductCardList (whose further pages append
    // rows without rebuilding the tiles shown).
    property var cards: []
    property real windowWidth: Window.width > 0 ? Window.width : width
    // The cart's quantities by variant id and the favourite product ids.
    property var quantities: App.cart.quantities
    property var favoriteIds: App.favorites.ids

    readonly property var layout: Tiles.productGrid(windowWidth)
    readonly property int columns: layout.columns

    signal openRequested(string slug)
    signal addRequested(var card, Item tile)
    signal quantityRequested(var card, int value)
    signal favoriteToggled(var card)

    function quantityOf(card) {
        const id = card ? card.variantId : null
        return id === null || id === undefined ? 0 : (root.quantities[String(id)] ?? 0)
    }
    function isFavorite(card) {
        return !!card && root.favoriteIds.indexOf(card.id) >= 0
    }

    // Cells split the width evenly; each tile sits in its cell so that the
    // gaps between tiles are exactly the rule's gap and the outer edges flush.
    cellWidth: columns > 0 ? width / columns : width
    cellHeight: layout.tileHeight + layout.spacing
    model: cards
    boundsBehavior: Flickable.StopAtBounds

    ScrollWatch {
        id: watch
        view: root
    }

    delegate: Item {
        id: cell
        required property var modelData
        required property int index
        width: root.cellWidth
        height: root.cellHeight

        // Each tile starts and ends on a whole pixel (see tileLeft).
        ProductTile {
            id: tile
            readonly property int column: cell.index % root.columns
            readonly property real leftEdge: root.layout.tileLeft(column, root.width)
            readonly property real rightEdge: root.layout.tileLeft(column + 1, root.width) - root.layout.spacing
            x: leftEdge - column * root.cellWidth
            width: rightEdge - leftEdge
            height: root.layout.tileHeight
            card: cell.modelData
            scrolling: watch.scrolling
            quantity: root.quantityOf(cell.modelData)
            favorite: root.isFavorite(cell.modelData)
            onOpenRequested: slug => root.openRequested(slug)
            onAddRequested: root.addRequested(cell.modelData, tile)
            onQuantityRequested: value => root.quantityRequested(cell.modelData, value)
            onFavoriteToggled: root.favoriteToggled(cell.modelData)
        }
    }
}
