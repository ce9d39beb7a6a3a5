pragma ComponentBehavior: Bound
import QtQuick
import Shop.Providers
import Shop.Ui
import Shop.ProductViews

// A titled horizontal strip of product tiles (home rails, "С этим покупают",
// "Недавно смотрели"). Nothing at all when there are no cards. Scrolls by
// dragging, with a horizontal wheel or Shift + wheel, and with the arrow
// buttons that show on hover; a plain vertical wheel scrolls the page.
Item {
    id: root

    property string title
    property string subtitle
    property var cards: []
    // The cart's quantities by variant id and the favourite product ids.
    property var quantities: App.cart.quantities
    property var favoriteIds: App.favorites.ids
    // Off: the strip keeps its place but makes no tiles yet (a rail far
    // below the screen). Tiles once made stay when it goes off again.
    property bool active: true
    property bool kept: false
    onActiveChanged: if (active) kept = true
    // The side margin of the heading and of the first and last tiles.
    property real inset: Tiles.inset

    // Set once the strip's entrance has played for the tiles made with it:
    // tiles scrolled in later simply appear.
    property bool entered: false

    readonly property bool empty: !cards || cards.length === 0
    readonly property alias list: strip

    signal openRequested(string slug)
    signal addRequested(var card, Item tile)
    signal quantityRequested(var card, int value)
    signal favoriteToggled(var card)

    visible: !empty
    implicitWidth: empty ? 0 : 480
    implicitHeight: empty ? 0 : heading.implicitHeight + 10 + Tiles.railHeight

    function quantityOf(card) {
        const id = card ? card.variantId : null
        return id === null || id === undefined ? 0 : (root.quantities[String(id)] ?? 0)
    }
    function isFavorite(card) {
        return !!card && root.favoriteIds.indexOf(card.id) >= 0
    }
    // Moves the strip by about one screenful, keeping within its ends.
    function page(direction: int) { controls.page(direction) }

    SectionTitle {
        id: heading
        visible: !root.empty
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.inset
        anchors.rightMargin: root.inset
        title: root.title
        subtitle: root.subtitle
        size: 20
    }

    ListView {
        id: strip
        objectName: "railList"
        anchors.top: heading.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        height: Tiles.railHeight
        visible: !root.empty
        orientation: ListView.Horizontal
        spacing: Tiles.gap
        leftMargin: root.inset
        rightMargin: root.inset
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Tiles are made as they scroll into the strip, not ahead of it: the
        // two a cache would hold beyond its right edge cost as much memory as
        // two on screen, and a strip is scrolled far less than it is shown.
        cacheBuffer: 0
        model: root.active || root.kept ? root.cards : []

        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            width: Tiles.railTileWidth
            height: Tiles.railHeight

            Reveal {
                anchors.fill: parent
                index: cell.index
                animated: !root.entered

                ProductTile {
                    id: tile
                    objectName: "railTile" + cell.index
                    width: Tiles.railTileWidth
                    height: Tiles.railHeight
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
    }

    ScrollWatch {
        id: watch
        view: strip
    }

    Timer {
        running: strip.count > 0 && !root.entered
        interval: Motion.revealWholeMs
        onTriggered: root.entered = true
    }

    HoverHandler {
        id: hover
    }

    RailControls {
        id: controls
        view: strip
        stride: Tiles.railTileWidth + Tiles.gap
        hovered: hover.hovered
        // Centred on the photos, above the tiles' text part.
        arrowOffset: -Tiles.textHeight / 2
    }
}
