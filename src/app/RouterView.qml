pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Router
import Shop.Ui

// Draws the router's stacks: the shell with one StackView per tab, and the
// top-level pages over it. The views follow the router: after every change
// the router says which pages of a stack stayed ("keep") and whether the
// rest were pushed, popped or replaced, and the StackView does the same with
// the matching transition.
//
// The shell frame comes from `shellComponent`. It is created once, the first
// time the shell is needed, with the required properties `router` (Router)
// and `branchViews` (the five tab views, in tab order). The shell gives the
// views a parent and a size; which one is visible follows the router's
// current tab.
//
// Every page of the top-level stack (shown over the shell) is loaded into a
// frame of its own made from `pageFrame` when one is given: the application
// gives a toast host, so a page over the shell shows its toasts itself, at its
// bottom edge, and they leave with it. The tabs' pages use the shell's host.
//
// A screen that keeps something at its bottom edge (a bar, a floating
// summary) says how high it is in `toastClearance`; its page passes it on
// as its own `toastClearance`, and to its frame's `pageInset` when the frame
// has one, so that toasts sit above it.
FocusScope {
    id: root

    required property Router router
    property Component shellComponent: plainShell
    property Component pageFrame: null

    readonly property StackView topView: topStack
    readonly property list<StackView> branchViews: [tab0, tab1, tab2, tab3, tab4]
    property Item shell: null

    // One page instance of a stack: blocks input to what lies under it, runs
    // the enter and leave animations, and loads the route's screen.
    component RoutePage: Item {
        id: page

        required property var entry
        required property Router router
        readonly property int pageKey: entry.key
        readonly property string transitionName: entry.transition
        readonly property int enterDuration: entry.enterDuration
        readonly property int leaveDuration: entry.leaveDuration
        readonly property alias screen: loader.item
        // What the screen keeps at its bottom edge, 0 when it says nothing.
        readonly property real toastClearance: page.clearanceOf(loader.item)
        // The screen is read untyped: screens are of many types.
        function clearanceOf(screen) {
            return screen && screen.toastClearance !== undefined ? screen.toastClearance : 0
        }
        // 0: not yet in place (or gone), 1: in place.
        property real progress: 1
        // A page of the top-level stack: its screen goes into a `pageFrame`.
        property bool framed: false

        opacity: progress
        scale: transitionName === "fadeThrough" ? 0.985 + 0.015 * progress : 1
        transform: Translate {
            y: page.transitionName === "slideUp" ? (1 - page.progress) * 0.06 * page.height : 0
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => { wheel.accepted = true }
        }

        Loader {
            id: loader
            anchors.fill: parent
        }
        // A screen may ask for the home page; most screens have no such signal.
        Connections {
            target: loader.item
            ignoreUnknownSignals: true
            function onHomeRequested() { page.router.go(Routes.home()) }
        }

        Component.onCompleted: {
            const frame = page.framed && root.pageFrame ? root.pageFrame.createObject(page) : null
            if (frame) {
                frame.anchors.fill = page
                loader.parent = frame
                if ("pageInset" in frame)
                    frame.pageInset = Qt.binding(() => page.toastClearance)
            }
            const screen = router.screenFor(entry)
            loader.setSource(screen.url, screen.properties)
        }
    }

    // A stack of RoutePages. Entering pages run their own progress from 0 to
    // 1 with an ease-out cubic; a leaving page runs it back with an ease-in
    // cubic of the same progress (the reversed clock makes that OutCubic on
    // the 1 → 0 animation). The page underneath does not move; it stays
    // visible until the new page is in place.
    component PageStack: StackView {
        id: stack

        required property int stackId

        pushEnter: Transition {
            id: pushIn
            NumberAnimation {
                property: "progress"
                from: 0; to: 1
                duration: stack.enterDurationOf(pushIn.ViewTransition.item)
                easing.type: Easing.OutCubic
            }
        }
        pushExit: Transition {
            PauseAnimation { duration: 320 }
        }
        popEnter: Transition {}
        popExit: Transition {
            id: popOut
            NumberAnimation {
                property: "progress"
                from: 1; to: 0
                duration: stack.leaveDurationOf(popOut.ViewTransition.item)
                easing.type: Easing.OutCubic
            }
        }
        replaceEnter: Transition {
            id: replaceIn
            NumberAnimation {
                property: "progress"
                from: 0; to: 1
                duration: stack.enterDurationOf(replaceIn.ViewTransition.item)
                easing.type: Easing.OutCubic
            }
        }
        replaceExit: Transition {
            PauseAnimation { duration: 320 }
        }

        // The durations a page's entry gives its transitions (0 for none).
        // The views hand their pages over as plain items, and Qt 6.4 can
        // neither cast to an inline component nor hold one in a typed
        // property, so the page is read untyped.
        function enterDurationOf(page) { return page ? page.enterDuration : 0 }
        function leaveDurationOf(page) { return page ? page.leaveDuration : 0 }

        function pagesOf() {
            return stackId === Router.TopLevelStack ? root.router.topPages : root.router.branchPages(stackId)
        }

        function args(entries) {
            const out = []
            for (const entry of entries)
                out.push(routePage, { entry: entry, router: root.router,
                                      framed: stackId === Router.TopLevelStack })
            return out
        }

        // Makes the view show the router's pages of this stack: the first
        // `keep` stay, the rest leave or arrive with the operation's
        // transition.
        function follow(operation, keep) {
            if (!populated)
                return // built from the router's pages when first shown
            const pages = pagesOf()
            const arriving = args(pages.slice(keep))
            const below = keep > 0 && keep <= depth ? get(keep - 1, StackView.ForceLoad) : null
            const consistent = keep <= depth && (keep === 0 || below.pageKey === pages[keep - 1].key)
            if (!consistent) {
                replace(null, args(pages), StackView.Immediate)
                return
            }
            if (depth > keep) {
                if (arriving.length === 0) {
                    if (keep === 0)
                        clear(StackView.PopTransition)
                    else
                        pop(below, StackView.PopTransition)
                } else {
                    replace(get(keep, StackView.ForceLoad), arriving,
                            operation === Router.Pop ? StackView.PopTransition : StackView.ReplaceTransition)
                }
            } else if (arriving.length > 0) {
                push(arriving, operation === Router.Replace ? StackView.ReplaceTransition : StackView.PushTransition)
            }
        }

        // A tab's pages are made the first time the tab is shown in the
        // shell: nothing of a tab loads behind the splash, or before the
        // shopper opens it.
        property bool populated: false
        readonly property bool wanted: stackId === Router.TopLevelStack
                                       || (root.router.shellActive && root.router.currentBranch === stackId)
        onWantedChanged: populate()

        function populate() {
            if (populated || !wanted)
                return
            populated = true
            const pages = pagesOf()
            if (pages.length > 0)
                push(args(pages), StackView.Immediate)
        }

        Component.onCompleted: populate()
    }

    Component {
        id: routePage
        RoutePage {}
    }

    // Holds the tab views until the shell takes them.
    Item {
        id: branchHolder
        visible: false
        PageStack { id: tab0; stackId: 0; visible: root.router.currentBranch === 0 }
        PageStack { id: tab1; stackId: 1; visible: root.router.currentBranch === 1 }
        PageStack { id: tab2; stackId: 2; visible: root.router.currentBranch === 2 }
        PageStack { id: tab3; stackId: 3; visible: root.router.currentBranch === 3 }
        PageStack { id: tab4; stackId: 4; visible: root.router.currentBranch === 4 }
    }

    // The shell stays drawn under the pages over it while they come and go,
    // but a covered shell is disabled: its items leave the Tab chain, so Tab
    // and Shift+Tab cycle through the page the shopper sees. The router's
    // pages say whether it is covered, at once, also while a page is still
    // arriving or leaving. Not the top view's depth: a StackView cleared with
    // a transition does not notify its new depth in this Qt, so a binding on
    // it would leave the shell disabled after the first page over it closed.
    property bool shellCovered: false
    // The shell's item that last had the keyboard while the shell was
    // uncovered, given it back when the shell is uncovered again (null once
    // it is destroyed), and the reason it had the focus for, so a focus ring
    // shown then shows again. Followed all along, since a page may take the
    // keys while it is made, before the router says that it covers the shell.
    property Item shellFocusItem: null
    property int shellFocusReason: Qt.OtherFocusReason

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const focused = root.Window.activeFocusItem
            if (!root.shellCovered && focused && focused !== shellLayer && root.contains(shellLayer, focused)) {
                root.shellFocusItem = focused
                root.shellFocusReason = root.focusReasonOf(focused)
            }
        }
    }

    // Covered, the shell also leaves the accessibility tree, as everything
    // of the window does under a modal dialog or sheet.
    TreeLayer {
        id: shellLayer
        anchors.fill: parent
        // Hidden once a page has settled over it, so that nothing of it
        // (the rail's mesh, a banner's bobbing emoji) draws for nobody.
        visible: (root.router.shellActive && !root.shellCovered) || topStack.busy
        enabled: !root.shellCovered
        covered: root.shellCovered
        Accessible.role: Accessible.Grouping
    }

    function contains(outer: Item, item: Item): bool {
        for (let i = item; i; i = i.parent) {
            if (i === outer)
                return true
        }
        return false
    }

    // Controls tell why they have the focus; plain items do not.
    function focusReasonOf(item) {
        return item && item.focusReason !== undefined ? item.focusReason : Qt.OtherFocusReason
    }

    function updateShellCover() {
        const covered = router.topPages.length > 0
        if (covered === shellCovered)
            return
        if (covered) {
            shellCovered = true
            // The keys go to the page, not to a disabled item under it.
            if (!contains(topStack, root.Window.activeFocusItem))
                topStack.forceActiveFocus()
        } else {
            shellCovered = false
            focusReturn.restart()
        }
    }

    // Gives the shell its keys back once the router's other changes (the tab
    // shown) have reached the views.
    Timer {
        id: focusReturn
        interval: 0
        onTriggered: root.restoreShellFocus()
    }

    // Back on the shell, the keys leave the closed page: to the item that
    // had them before, if it is still shown, or else to the shell, from
    // where Tab reaches its first item.
    function restoreShellFocus() {
        if (shellCovered || !shellLayer.visible)
            return
        const item = shellFocusItem
        if (item && item.visible && item.enabled && contains(shellLayer, item))
            item.forceActiveFocus(shellFocusReason)
        else if (!contains(shellLayer, root.Window.activeFocusItem))
            shellLayer.forceActiveFocus()
    }

    TreeLayer {
        anchors.fill: parent
        Accessible.role: Accessible.Grouping

        PageStack {
            id: topStack
            stackId: Router.TopLevelStack
            anchors.fill: parent
            focus: true
        }
    }
    // Tab onto an item scrolled out of a page over the shell brings it into
    // sight.
    FocusFollower {
        scope: topStack
    }

    // An item of the page in front, inside that page's toast host: the
    // screen of the page over the shell, else the tab the shell shows. What
    // no screen asked to say (a session the shop ended) is shown from there.
    function frontItem(): Item {
        if (shellCovered) {
            const page = topStack.currentItem
            return screenOf(page) ?? page ?? root
        }
        return shell ? branchViews[router.currentBranch] : root
    }
    // A page's screen; the page is read untyped, as in PageStack.
    function screenOf(page) { return page ? page.screen : null }

    function createShell() {
        if (shell !== null || !router.shellActive)
            return
        shell = shellComponent.createObject(shellLayer, { router: router, branchViews: branchViews })
        if (shell === null)
            console.warn("RouterView: the shell could not be created")
        else
            shell.anchors.fill = shellLayer
    }

    Connections {
        target: root.router
        function onStackChanged(stack: int, operation: int, keep: int) {
            const view = stack === Router.TopLevelStack ? topStack : root.branchViews[stack]
            view.follow(operation, keep)
        }
        function onShellActiveChanged() { root.createShell() }
        function onPagesChanged() { root.updateShellCover() }
    }

    Shortcut {
        sequence: "Alt+Left"
        onActivated: root.router.pop()
    }
    // Esc that nothing on the page took (a sheet, a toast, a search field)
    // goes back. A key handler rather than a shortcut, so whatever has the
    // focus sees the key first; in a field being typed in it leaves the
    // page alone, so no typed text is lost.
    Keys.onEscapePressed: event => {
        const typing = root.isTextEditor(root.Window.activeFocusItem)
        event.accepted = root.router.canPop && !typing
        if (event.accepted)
            root.router.pop()
    }
    function isTextEditor(item: Item): bool {
        return item instanceof TextInput || item instanceof TextEdit
    }

    // The mouse's back button goes back wherever it is pressed. Over every
    // page, since screens may take all buttons; it takes no other button.
    MouseArea {
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.BackButton
        onPressed: root.router.pop()
    }

    Component.onCompleted: {
        createShell()
        updateShellCover()
    }

    // The shell until the real one is handed in: the tab content and a plain
    // row of tabs.
    Component {
        id: plainShell

        Item {
            id: frame

            required property Router router
            required property list<StackView> branchViews

            Item {
                id: content
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tabs.top }
            }

            Row {
                id: tabs
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                Repeater {
                    model: ["Главная", "Каталог", "Избранное", "Корзина", "Кабинет"]
                    Button {
                        required property string modelData
                        required property int index
                        width: frame.width / 5
                        flat: true
                        highlighted: index === frame.router.currentBranch
                        text: modelData
                        onClicked: frame.router.switchBranch(index)
                    }
                }
            }

            Component.onCompleted: {
                // A list property is not iterable with for-of in this Qt.
                for (let i = 0; i < branchViews.length; ++i) {
                    const view = branchViews[i]
                    view.parent = content
                    view.anchors.fill = content
                }
            }
        }
    }
}
