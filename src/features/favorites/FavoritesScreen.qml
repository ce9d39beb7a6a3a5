pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui
import Shop.ProductViews
import Shop.Router
import Shop.Features.Favorites

// The favourites tab: the favourite products as a grid of tiles, whose
// hearts take a product off the list at once; for a guest, first a reminder
// that favourites kept here reach other devices only after signing in. No
// favourites: the empty state and the recently viewed products.
Item {
    id: root

    // The screen's state, cards and actions.
    FavoritesModel {
        id: favorites
    }
    readonly property real barHeight: 56
    readonly property real inset: 16
    property real bottomInset: WindowMetrics.navInset
    // The grid rule for the room this tab has (beside the wide shell's rail it
    // is narrower than the window), so that tiles keep their proportions.
    readonly property var gridLayout: Tiles.productGrid(width)

    // F5 and Ctrl+R fetch the cards again.
    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible && !favorites.showsEmpty
        onActivated: favorites.retry()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: emptyPage
        objectName: "favoritesEmptyPage"
        anchors.fill: parent
        visible: favorites.showsEmpty
        contentWidth: width
        contentHeight: emptyColumn.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: emptyColumn
            width: emptyPage.width
            topPadding: root.barHeight + 24
            spacing: 28

            EmptyState {
                objectName: "favoritesEmptyState"
                width: parent.width
                emoji: "💙"
                title: "Пока пусто"
                text: "Нажмите сердечко на товаре — он появится здесь."

                OutlinedButton {
                    text: "В каталог"
                    onClicked: Navigation.router.go(Routes.catalog())
                }
            }

            ProductRail {
                width: parent.width
                title: "Недавно смотрели"
                cards: favorites.recent
                active: emptyPage.visible
            }

            Item {
                width: 1
                height: root.bottomInset
            }
        }
    }

    // Placeholder tiles laid out like the grid, one per favourite (1 to 4).
    Skeleton {
        objectName: "favoritesSkeleton"
        anchors.fill: parent
        anchors.topMargin: root.barHeight + 12
        anchors.leftMargin: root.inset
        anchors.rightMargin: root.inset
        visible: favorites.showsLoading

        Flow {
            width: parent.width
            spacing: root.gridLayout.spacing
            Repeater {
                model: favorites.placeholderCount
                Bone {
                    width: (parent.width - root.gridLayout.spacing * (root.gridLayout.columns - 1)) / root.gridLayout.columns
                    height: 300
                    radius: 16
                }
            }
        }
    }

    ErrorState {
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        anchors.bottomMargin: root.bottomInset
        visible: favorites.showsError
        message: favorites.errorText
        onRetry: favorites.retry()
    }

    ProductGrid {
        id: grid
        objectName: "favoritesGrid"
        anchors.fill: parent
        anchors.leftMargin: root.inset
        anchors.rightMargin: root.inset
        visible: favorites.hasContent
        cards: favorites.cards
        windowWidth: root.width
        topMargin: root.barHeight + 12 + (reminder.visible ? reminder.height + 12 : 0)
                   + (changes.visible ? changes.height + 12 : 0)
        bottomMargin: root.bottomInset
        // Always scrollable, however few the tiles.
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        // The reminder comes and goes with the session: the page starts again
        // at its top, the reminder in view.
        onTopMarginChanged: contentY = originY - topMargin
    }

    // The guest's reminder above the first row of tiles: it lies in the grid's
    // content, so it scrolls with the tiles, in the room the grid's top
    // margin leaves for it.
    Panel {
        id: reminder
        objectName: "favoritesSignInPanel"
        parent: grid.contentItem
        y: (changes.visible ? changes.y : 0) - height - 12
        width: grid.width
        visible: favorites.showsSignInPanel

        RowLayout {
            anchors.fill: parent
            spacing: 12
            ShopText {
                Layout.fillWidth: true
                text: "Войдите, чтобы избранное сохранилось на всех устройствах."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.greyText
                font: Theme.font(14)
            }
            TextButton {
                objectName: "favoritesSignIn"
                text: "Войти"
                onClicked: Navigation.router.push(favorites.signInRoute)
            }
        }
    }

    // What changed among the favourites (cheaper, back in stock) since the
    // shopper last opened those products; each tile shows its own change.
    Panel {
        id: changes
        objectName: "favoritesChangesPanel"
        parent: grid.contentItem
        y: -height - 12
        width: grid.width
        visible: favorites.changesText !== ""
        Accessible.role: Accessible.StaticText
        Accessible.name: favorites.changesText

        RowLayout {
            anchors.fill: parent
            spacing: 10
            SiteIcon {
                name: "tag"
                size: 20
                color: Theme.success
            }
            ShopText {
                objectName: "favoritesChangesText"
                Layout.fillWidth: true
                text: favorites.changesText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
                font: Theme.font(14, Font.DemiBold)
            }
        }
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        titleSpacing: WindowMetrics.inset
        title: "Избранное"
        backdrop: favorites.hasContent ? grid : emptyPage
    }
}
