pragma ComponentBehavior: Bound
import QtQuick
import Shop.State
import Shop.Widgets

// A titled horizontal strip of product tiles (home rails, "С этим покупают",
// "Недавно смотрели"). Nothing at all when there are no cards. Scrolls by
// dragging, with a horizontal wheel or Shift + wheel, and with the arrow
// buttons that show on hover.
Item {
    id: root

    property string title
    property string subtitle
    property var cards: []
    // The cart's quantities by variant id and the favourite product ids.
    property var quantities: App.cart.quantities
    property var favoriteIds: App.favorites.ids
    // Off: the strip keeps its place but makes no tiles yet (a rail far
    // below the screen).
    property bool active: true
    // The page's side margin: the heading and the first and last tiles keep it.
    property real inset: Tiles.inset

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
    function page(direction) {
        const step = Math.max(Tiles.railTileWidth, strip.width - Tiles.railTileWidth)
        const target = strip.contentX + direction * step
        strip.contentX = Math.max(strip.originX - strip.leftMargin,
                                  Math.min(target, strip.originX + strip.contentWidth + strip.rightMargin - strip.width))
    }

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
        model: root.active ? root.cards : []
        Behavior on contentX {
            enabled: !strip.moving
            NumberAnimation { duration: 260; easing.type: Easing.OutCubic }
        }

        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            width: Tiles.railTileWidth
            height: Tiles.railHeight

            Reveal {
                anchors.fill: parent
                index: cell.index

                ProductTile {
                    id: tile
                    objectName: "railTile" + cell.index
                    width: Tiles.railTileWidth
                    height: Tiles.railHeight
                    card: cell.modelData
                    quantity: root.quantityOf(cell.modelData)
                    favorite: root.isFavorite(cell.modelData)
                    onOpenRequested: slug => root.openRequested(slug)
                    onAddRequested: root.addRequested(cell.modelData, tile)
                    onQuantityRequested: value => root.quantityRequested(cell.modelData, value)
                    onFavoriteToggled: root.favoriteToggled(cell.modelData)
                }
            }
        }

        // A vertical wheel scrolls the page; a horizontal one, or Shift with
        // the wheel, scrolls the strip.
        WheelHandler {
            acceptedModifiers: Qt.ShiftModifier
            target: null
            onWheel: event => {
                const delta = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x
                root.scrollBy(-delta)
            }
        }
        WheelHandler {
            acceptedModifiers: Qt.NoModifier
            orientation: Qt.Horizontal
            target: null
            onWheel: event => root.scrollBy(-event.angleDelta.x)
        }
    }

    function scrollBy(pixels) {
        const lo = strip.originX - strip.leftMargin
        const hi = strip.originX + strip.contentWidth + strip.rightMargin - strip.width
        strip.contentX = Math.max(lo, Math.min(strip.contentX + pixels, Math.max(lo, hi)))
    }

    HoverHandler {
        id: hover
    }

    IconButton {
        objectName: "railBack"
        anchors.left: strip.left
        anchors.leftMargin: 4
        anchors.verticalCenter: strip.verticalCenter
        anchors.verticalCenterOffset: -Tiles.textHeight / 2
        visible: hover.hovered && !strip.atXBeginning
        iconName: "chevron-right"
        rotation: 180
        tooltip: "Назад"
        background: Rectangle { radius: 20; color: "white"; border.width: 1; border.color: Theme.lightBorder }
        onClicked: root.page(-1)
    }

    IconButton {
        objectName: "railForward"
        anchors.right: strip.right
        anchors.rightMargin: 4
        anchors.verticalCenter: strip.verticalCenter
        anchors.verticalCenterOffset: -Tiles.textHeight / 2
        visible: hover.hovered && !strip.atXEnd
        iconName: "chevron-right"
        tooltip: "Дальше"
        background: Rectangle { radius: 20; color: "white"; border.width: 1; border.color: Theme.lightBorder }
        onClicked: root.page(1)
    }
}
