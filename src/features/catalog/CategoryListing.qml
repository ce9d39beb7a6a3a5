pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.ProductViews
import Shop.Features.Catalog

// A listing's one scrolling view: its head (breadcrumbs, categories, count,
// sort and filters), the grid of tiles, and under it the spinner of a further
// page or the empty state. The next page is asked for as the view nears its
// end, whether moved by wheel, drag, scroll bar or keys (Page Up/Down,
// Home/End).
ProductGrid {
    id: grid
    objectName: "categoryGrid"

    required property CategoryModel listing
    // Room above the head, under the top bar.
    property real topInset: 0
    signal filtersRequested()

    cards: listing.cards
    topMargin: topInset + 8 + head.height
    bottomMargin: 24 + foot.height
    flickableDirection: Flickable.VerticalFlick
    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AsNeeded
        onPressedChanged: if (pressed) grid.userScrolled = true
    }

    property bool scrolled: false
    // Until the shopper moves the grid (wheel, drag, scroll bar, keys) it
    // shows its head from the top: the head grows as its parts arrive.
    property bool userScrolled: false
    // The card at the top of the view, kept in place when the columns change.
    property int topIndex: -1
    // Where the content starts (the head's top).
    readonly property real startY: originY - topMargin
    // The lowest the view goes: the foot's bottom at the view's bottom.
    readonly property real endY: Math.max(startY, originY + contentHeight + bottomMargin - height)
    readonly property real offset: contentY - startY
    // Whether the grid has laid out every card it was given: its content is
    // then exactly as high as their rows. While it catches up with a new page
    // or new columns its figures are stale and ask for nothing.
    readonly property bool laidOut: count > 0 && count === listing.cards.count
                                    && Math.abs(contentHeight - rowsHeight) < 1

    // The grid moves only where the shopper moves it: the current card
    // does not pull the view.
    currentIndex: -1
    keyNavigationEnabled: false
    // While the head is on screen (above the first row) it stays whole as it
    // grows: its categories and breadcrumbs arrive after its count row.
    // The head is put back once the grid has settled: moving the view while
    // it lays out moves its origin, which would feed back into startY.
    onStartYChanged: if (!userScrolled || contentY < originY) placeLater.restart()
    onCountChanged: if (!userScrolled) placeLater.restart()
    Timer {
        id: placeLater
        interval: 0
        onTriggered: grid.place()
    }
    onMovementStarted: userScrolled = true
    function place() {
        if (!userScrolled || contentY < originY)
            contentY = startY
    }
    function toTop() {
        userScrolled = false
        place()
    }

    // The next page is asked for from the laid-out grid's own figures: the
    // view's bottom against the end of its cards, whoever moved it.
    function reportPosition() {
        if (visible && laidOut)
            grid.listing.scrolled(contentY, height, contentHeight, originY)
    }
    onContentYChanged: {
        if (offset > 0)
            scrolled = true
        if (moving || !resizing.running)
            noteTop()
        reportPosition()
    }
    // Reads the card in the view's top row.
    function noteTop() {
        topIndex = listing.firstCardOfRowAt(contentY + topInset + 12, originY, cellHeight, columns, count)
    }
    onLaidOutChanged: reportPosition()
    onContentHeightChanged: reportPosition()
    onHeightChanged: reportPosition()
    // Shown once the first page is in, the listing takes the keyboard: Page
    // Down and End page through it at once.
    onVisibleChanged: {
        if (visible)
            forceActiveFocus()
        reportPosition()
    }

    onColumnsChanged: {
        resizing.restart()
        if (topIndex >= 0)
            keepTop.restart()
    }
    // The columns change while the grid lays itself out again: the top
    // card is put back once that is done.
    Timer {
        id: keepTop
        interval: 0
        onTriggered: grid.positionViewAtIndex(grid.topIndex, GridView.Beginning)
    }
    Timer {
        id: resizing
        interval: 200
    }

    // Moves the view to `y` within its content. A move the shopper asked
    // for names the top card even while the columns are still settling.
    function moveTo(y) {
        userScrolled = true
        contentY = Math.max(startY, Math.min(endY, y))
        noteTop()
    }
    // End and Page Down that reach the end ask for the next page as well.
    function forwardTo(y) {
        moveTo(y)
        if (contentY >= endY - 1)
            listing.loadMore()
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_End) {
            grid.forwardTo(grid.endY)
        } else if (event.key === Qt.Key_Home) {
            grid.moveTo(grid.startY)
        } else if (event.key === Qt.Key_PageDown) {
            grid.forwardTo(grid.contentY + grid.height * 0.9)
        } else if (event.key === Qt.Key_PageUp) {
            grid.moveTo(grid.contentY - grid.height * 0.9)
        } else {
            return
        }
        event.accepted = true
    }

    // The head and the foot move with the cards: they are put into the
    // grid's content (a view's own children stay where they are), above the first row and under the last one, with the
    // grid's margins keeping room for them.
    readonly property real rowsHeight: Math.ceil(count / Math.max(1, columns)) * cellHeight

    CategoryBar {
        id: head
        parent: grid.contentItem
        y: -height
        width: grid.width
        listing: grid.listing
        onFiltersRequested: grid.filtersRequested()
    }

    Item {
        id: foot
        objectName: "listingFoot"
        parent: grid.contentItem
        y: grid.rowsHeight
        width: grid.width
        height: grid.listing.showsEmpty
                ? Math.max(empty.implicitHeight, grid.height - grid.topInset - 8 - head.height - 24)
                : (grid.listing.loadingMore ? 64 : 0)

        Spinner {
            objectName: "loadingMore"
            anchors.centerIn: parent
            visible: grid.listing.loadingMore
            size: 28
            stroke: 3
            color: Theme.primary
        }

        EmptyState {
            id: empty
            objectName: "listingEmpty"
            anchors.fill: parent
            visible: grid.listing.showsEmpty
            emoji: "🔍"
            title: "Ничего не нашлось"
            text: grid.listing.emptyText
            OutlinedButton {
                objectName: "resetFiltersButton"
                visible: grid.listing.offersReset
                text: "Сбросить фильтры"
                onClicked: grid.listing.resetFilters()
            }
        }
    }
}
