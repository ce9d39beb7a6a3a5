pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Providers
import Shop.Router
import Shop.App

// The five tabs' frame: a floating glass bar at the bottom of a narrow window,
// a dark side rail on a wide one. One toast host serves both layouts, so a
// toast survives crossing the 900 px width.
Item {
    id: root

    required property Router router
    required property list<StackView> branchViews

    readonly property bool wide: WindowMetrics.wide
    readonly property var items: ShellRules.navItems(App.favorites.count, App.cart.count, App.session.signedIn,
                                                     App.alerts.profileBadge)

    // What the tab's page in front keeps at its bottom edge (RouterView).
    function clearanceOf(page) { return page ? page.toastClearance : 0 }

    function go(index: int) {
        toasts.hide()
        root.router.switchBranch(index)
    }

    ShellRail {
        id: rail
        visible: root.wide
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.wide ? 96 : 0
        items: root.items
        current: root.router.currentBranch
        compareCount: App.compare.count
        onSelected: index => root.go(index)
        onCompareRequested: root.router.push(Routes.compare())
    }

    ToastHost {
        id: toasts
        anchors.left: rail.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        bottomInset: root.wide ? 0 : (compareChip.visible ? 138 : 90)
        pageInset: root.clearanceOf(root.branchViews[root.router.currentBranch].currentItem)

        Item {
            id: content
            anchors.fill: parent
        }
    }

    GlassNavBar {
        visible: !root.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        items: root.items
        current: root.router.currentBranch
        backdrop: content
        onSelected: index => root.go(index)
    }

    // Narrow: the way to the compare page floats above the bar's right end.
    CompareShortcut {
        id: compareChip
        objectName: "barCompare"
        visible: !root.wide && count > 0
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 90
        count: App.compare.count
        onActivated: root.router.push(Routes.compare())
    }

    // Tab onto an item scrolled out of a tab's page brings it into sight,
    // above the floating bar of a narrow window.
    FocusFollower {
        scope: content
        bottomInset: root.wide ? 0 : 90
    }

    Shortcut { sequence: "Ctrl+1"; onActivated: root.go(0) }
    Shortcut { sequence: "Ctrl+2"; onActivated: root.go(1) }
    Shortcut { sequence: "Ctrl+3"; onActivated: root.go(2) }
    Shortcut { sequence: "Ctrl+4"; onActivated: root.go(3) }
    Shortcut { sequence: "Ctrl+5"; onActivated: root.go(4) }

    Component.onCompleted: {
        // A list property is not iterable with for-of in this Qt.
        for (let i = 0; i < branchViews.length; ++i) {
            const view = branchViews[i]
            view.parent = content
            view.anchors.fill = content
        }
    }
}
