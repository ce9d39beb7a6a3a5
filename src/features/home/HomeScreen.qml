pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.ProductViews
import Shop.Providers
import Shop.Router
import Shop.Features.Home

// The home tab: the shop's showcase under a pinned glass bar with the logo,
// the expanding search and, for a signed-in shopper, the notification bell.
Item {
    id: root

    // The screen's state, content and actions.
    HomeModel {
        id: home
    }
    // Width classes and margins follow the window, not this tab: beside the
    // wide shell's rail the tab is narrower than the window.
    readonly property bool tablet: WindowMetrics.tablet
    readonly property real inset: WindowMetrics.inset
    // The bottom spacer under the last section, as tall as the floating bar.
    property real bottomInset: WindowMetrics.navInset
    readonly property real barHeight: 64

    function refresh() {
        pull.refreshing = true
        home.refresh()
    }

    // The refresh keys: F5 and Ctrl+R (Cmd+R on macOS).
    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible
        onActivated: root.refresh()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "homePage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // Set once the content has first moved under the bar.
        property bool scrolled: false
        onContentYChanged: if (contentY > 0) scrolled = true

        onDragEnded: if (contentY < -pull.threshold && !pull.refreshing) root.refresh()

        Column {
            id: content
            width: page.width
            topPadding: root.barHeight + 8
            spacing: 24

            OfflineBanner {
                objectName: "homeOfflineBanner"
                x: root.inset
                width: parent.width - 2 * root.inset
                seenAt: home.lastSeenAt
            }

            BoundLoader {
                width: parent.width
                active: home.showsLoading
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 8, 420) : 0
                sourceComponent: HomeSkeleton { objectName: "homeSkeleton" }
            }

            BoundLoader {
                width: parent.width
                active: home.showsError
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 8, 360) : 0
                sourceComponent: ErrorState {
                    message: home.errorText
                    onRetry: root.refresh()
                }
            }

            Column {
                id: sections
                width: parent.width
                spacing: 24
                visible: home.hasContent

                HomeHero {
                    width: parent.width
                    banners: home.hero
                    compact: false
                    tablet: root.tablet
                    inset: root.inset
                }

                HomeCategoryTiles {
                    width: parent.width
                    visible: categories.length > 0
                    categories: home.categories
                    inset: root.inset
                }

                Repeater {
                    model: home.rails
                    delegate: ProductRail {
                        required property var modelData
                        required property int index
                        // The first rail's tiles are made with the page; the
                        // others' once they come within half a screen of the view.
                        active: index === 0 || ahead.near(y)
                        width: sections.width
                        inset: root.inset
                        title: modelData.title
                        subtitle: modelData.subtitle ?? ""
                        cards: modelData.products
                    }
                }

                HomeHero {
                    width: parent.width
                    banners: home.mid
                    compact: true
                    tablet: root.tablet
                    inset: root.inset
                }

                ProductRail {
                    objectName: "recentRail"
                    width: parent.width
                    active: ahead.near(y)
                    inset: root.inset
                    title: "Недавно смотрели"
                    subtitle: "То, что вы уже открывали"
                    cards: home.recent
                }

                HomeFeatures {
                    width: parent.width
                    features: home.features
                    tablet: root.tablet
                    inset: root.inset
                }
            }

            Item {
                objectName: "homeBottomSpacer"
                width: 1
                height: root.bottomInset
            }
        }

        // Rails below the screen make their tiles as the page comes near.
        SectionsAhead {
            id: ahead
            view: page
            column: sections
        }

        // Sections off screen are left out of drawing (here and in the bar's
        // blur, which draws the page again under the bar).
        ViewportCuller {
            view: page
            target: sections
            reach: root.barHeight
        }
    }

    PullIndicator {
        id: pull
        flickable: page
        topMargin: root.barHeight
        busy: home.busy
        onBusyChanged: if (!busy) refreshing = false
    }

    GlassSliverBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        // Nothing lies under the bar until the page first scrolls: the blur is
        // made then, not at start.
        backdrop: page.scrolled ? page : null
        titleSpacing: root.inset

        titleContent: ExpandingSearch {
            id: search
            anchors.fill: parent
            anchors.rightMargin: root.inset - 8
            hint: "Поиск товаров"
            title: ShopLogo {
                anchors.verticalCenter: parent.verticalCenter
                name: home.storeName
            }
            actions: IconButton {
                visible: home.signedIn
                iconName: "bell"
                tooltip: "Уведомления"
                onClicked: Navigation.router.push(Routes.notifications())
                CountBadge {
                    count: home.unreadNotifications
                }
            }
            onSubmit: query => {
                const route = home.searchRoute(query)
                if (route !== "")
                    Navigation.router.push(route)
            }
        }
    }

    // The find key: Ctrl+F (Cmd+F on macOS), while this page is the one on
    // top (a page pushed over the shell leaves the tab visible beneath it;
    // there the window's own Ctrl+F opens the search page). The router is
    // the page's: a Shortcut is no item and has no window of its own.
    Shortcut {
        sequence: "Ctrl+F"
        enabled: root.visible && root.Navigation.router?.routeName === "home"
        onActivated: search.openSearch()
    }
}
