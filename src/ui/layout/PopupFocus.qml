pragma ComponentBehavior: Bound
import QtQuick

// The keys of a modal popup (a dialog, a sheet): taken inside when it has
// opened, given back to the item that had them before (usually the button
// that opened it) once it has closed, with the same reason, so that a focus
// ring shown then shows again. Without it the keys would stay on the page
// under the popup, and fall to the window's root after it.
QtObject {
    id: keeper

    // The popup's content: the first control in it takes the keys.
    required property Item content
    // What takes them when the content has no control (a confirmation's
    // safe button).
    property Item fallback: null

    property Item before: null
    property int beforeReason: Qt.OtherFocusReason

    // Controls tell why they have the focus; plain items do not.
    function reasonOf(item) {
        return item && item.focusReason !== undefined ? item.focusReason : Qt.OtherFocusReason
    }

    function holds(outer: Item, item: Item): bool {
        for (let i = item; i; i = i.parent) {
            if (i === outer)
                return true
        }
        return false
    }

    // When the popup starts to open; `item` is what has the keys then.
    function remember(item) {
        before = item
        beforeReason = reasonOf(item)
    }

    // When the popup has opened.
    function enter() {
        const first = content.nextItemInFocusChain(true)
        const target = first && holds(content, first) ? first : fallback
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
    }

    // When the popup has closed.
    function giveBack() {
        const item = before
        before = null
        if (item && item.visible && item.enabled)
            item.forceActiveFocus(beforeReason)
    }
}
