pragma ComponentBehavior: Bound
import QtQuick

// Gives the keyboard focus to `target` (a form's first field) when its page
// opens, and again if one of the page's containers takes the focus for itself
// while the page opens (the page stack focuses the page it shows once the page
// is in place, which would otherwise leave no field focused). Once the shopper
// has moved the focus to another item of the page it is left alone.
Item {
    id: root

    visible: false
    property Item target: null
    // The screen that holds the form.
    property Item page: null
    // The shopper has moved the focus on inside the page.
    property bool settled: false

    function give() {
        if (root.target && root.target.visible)
            root.target.forceActiveFocus()
    }

    // Whether the focus is on one of the page's containers (the page itself
    // holds none of it).
    function onContainer() {
        const focused = root.Window.activeFocusItem
        if (!focused || !root.page)
            return false
        for (let item = root.page.parent; item; item = item.parent) {
            if (item === focused)
                return true
        }
        return false
    }

    function giveIfOnContainer() {
        if (!root.settled && root.onContainer())
            root.give()
    }

    // Whether the focus is on an item of the page other than the target.
    function movedOn() {
        const focused = root.Window.activeFocusItem
        if (!focused || !root.page || focused === root.target)
            return false
        for (let item = focused; item; item = item.parent) {
            if (item === root.target)
                return false
            if (item === root.page)
                return true
        }
        return false
    }

    // Once the page's first frame of work is done: its fields are laid out.
    Timer {
        interval: 0
        running: true
        onTriggered: root.give()
    }
    // After a move of the focus has ended.
    Timer {
        id: afterMove
        interval: 0
        onTriggered: root.giveIfOnContainer()
    }

    Connections {
        target: root.Window.window
        // While the focus moves from one field to another it passes through
        // their common containers: only a container that still holds it once
        // the move is over gives it back to the form.
        function onActiveFocusItemChanged() {
            if (root.settled)
                return
            if (root.movedOn())
                root.settled = true
            else if (root.onContainer())
                afterMove.restart()
        }
    }
}
