pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router
import Shop.Features.Catalog

// A category's listing, "/c/:slug": breadcrumbs, the categories around it, the
// count with the sort and filter buttons, and the product grid, which fetches
// the next page as the shopper nears its end (by wheel, drag, scroll bar or
// End / Page Down). The grid keeps its cards and the card at its top as the
// window is resized.
FocusScope {
    id: root

    // The route's category.
    property string slug: ""
    readonly property real barHeight: 56
    readonly property real inset: WindowMetrics.inset

    CategoryModel {
        id: listingModel
        slug: root.slug
        // A new sort or filter shows its listing from the top.
        onQueryChanged: grid.toTop()
    }

    // The listing takes the keyboard when it opens: Page Down and End page
    // through it at once.
    Component.onCompleted: grid.forceActiveFocus()

    // The sheet is made when it opens, once the page stands in the window: a
    // popup made with a page that has no window yet finds no overlay to
    // open in. It goes again when it closes.
    function openFilters() {
        if (!listingModel.hasContent)
            return
        filterSheet.createObject(root, { page: listingModel.firstPage, startQuery: listingModel.query })
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    BoundLoader {
        anchors.fill: parent
        anchors.topMargin: root.barHeight + 16
        anchors.leftMargin: root.inset
        anchors.rightMargin: root.inset
        active: listingModel.showsLoading
        visible: active
        sourceComponent: ListingSkeleton { objectName: "listingSkeleton" }
    }

    BoundLoader {
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        active: listingModel.showsError
        visible: active
        sourceComponent: ErrorState {
            message: listingModel.errorText
            onRetry: listingModel.retry()
        }
    }

    CategoryListing {
        id: grid
        anchors.fill: parent
        anchors.leftMargin: root.inset
        anchors.rightMargin: root.inset
        visible: listingModel.hasContent
        focus: true
        listing: listingModel
        topInset: root.barHeight
        onFiltersRequested: root.openFilters()
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: grid.visible && grid.scrolled ? grid : null
        titleSpacing: 8
        title: listingModel.title

        leading: IconButton {
            objectName: "backButton"
            iconName: "arrow-left"
            tooltip: "Назад"
            onClicked: Navigation.router.pop()
        }
        actions: IconButton {
            visible: !listingModel.showsError
            iconName: "search"
            tooltip: "Поиск"
            onClicked: Navigation.router.push(Routes.search())
        }
    }

    Component {
        id: filterSheet
        FilterSheet {
            id: sheet
            onApplied: query => listingModel.applyQuery(query)
            onClosed: {
                grid.forceActiveFocus()
                sheet.destroy()
            }
        }
    }
}
