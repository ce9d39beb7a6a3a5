pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// One entry of the shell's tabs, in the bar and in the rail alike: a tab for
// screen readers (its label, the badge's count, selected or not) and for the
// keyboard. Only the selected entry is a Tab stop; the arrow keys (either
// pair), Home and End move to another entry and select it, Enter and Space
// select the focused one. `cells` is the Repeater that made the entries.
Item {
    id: cell

    required property int index
    // The entry: icon, label, badge.
    property var entry: ({ icon: "", label: "", badge: 0 })
    required property Repeater cells
    property bool isCurrent: false
    property color ground: Theme.background
    property color face: Theme.surface
    signal selected(int index)

    // Kept while it has the keys, so that a tab switched from elsewhere
    // does not pull the focus out from under the shopper.
    activeFocusOnTab: isCurrent || activeFocus
    Accessible.role: Accessible.PageTab
    Accessible.name: entry.badge > 0 ? entry.label + ", " + entry.badge : entry.label
    Accessible.selected: isCurrent
    Accessible.focusable: true
    Accessible.onPressAction: selected(index)

    function moveTo(target: int) {
        const count = cells.count
        const next = (target + count) % count
        selected(next)
        const item = cells.itemAt(next)
        if (item)
            item.forceActiveFocus(Qt.TabFocusReason)
    }

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Left:
        case Qt.Key_Up:
            moveTo(index - 1)
            break
        case Qt.Key_Right:
        case Qt.Key_Down:
            moveTo(index + 1)
            break
        case Qt.Key_Home:
            moveTo(0)
            break
        case Qt.Key_End:
            moveTo(cells.count - 1)
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            selected(index)
            break
        default:
            return
        }
        event.accepted = true
    }

    FocusRing {
        visible: cell.activeFocus
        cornerRadius: 8
        anchors.margins: 0
        ground: cell.ground
        face: cell.face
    }
}
