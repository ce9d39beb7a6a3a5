pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router
import Shop.Features.Catalog

// The catalogue tab: the root categories as panels that open onto their
// groups and the groups' categories, under a glass bar with the search.
Item {
    id: root

    CatalogModel {
        id: catalog
    }
    readonly property real inset: WindowMetrics.inset
    readonly property real barHeight: 56

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "catalogPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: rootsColumn.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        property bool scrolled: false
        onContentYChanged: if (contentY > 0) scrolled = true

        Column {
            id: rootsColumn
            x: root.inset
            width: page.width - 2 * root.inset
            topPadding: root.barHeight + 12
            spacing: 12

            BoundLoader {
                width: parent.width
                active: catalog.showsLoading
                visible: active
                sourceComponent: CatalogSkeleton { objectName: "catalogSkeleton" }
            }

            BoundLoader {
                width: parent.width
                active: catalog.showsError
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 12, 360) : 0
                sourceComponent: ErrorState {
                    message: catalog.errorText
                    onRetry: catalog.retry()
                }
            }

            BoundLoader {
                width: parent.width
                active: catalog.showsEmpty
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 12, 360) : 0
                sourceComponent: EmptyState {
                    emoji: "🗂️"
                    title: "Каталог пуст"
                    text: "Разделы появятся, когда магазин их заведёт."
                }
            }

            Repeater {
                model: catalog.roots
                delegate: Reveal {
                    id: reveal
                    required property var modelData
                    required index
                    width: rootsColumn.width
                    height: tile.height
                    CatalogRootTile {
                        id: tile
                        width: reveal.width
                        category: reveal.modelData
                        childrenLine: catalog.childrenLine(reveal.modelData)
                    }
                }
            }

            // Room for the floating navigation bar under the last panel.
            Item {
                objectName: "catalogBottomSpacer"
                width: 1
                height: WindowMetrics.navInset
            }
        }
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: page.scrolled ? page : null
        titleSpacing: root.inset
        title: "Каталог"
        actions: IconButton {
            iconName: "search"
            tooltip: "Поиск"
            onClicked: Navigation.router.push(Routes.search())
        }
    }
}
