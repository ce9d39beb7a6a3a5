pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// One centred column for account-style pages: its child is at most 720 px
// wide, centred horizontally, aligned to the top, and this item is as tall as
// the child.
Item {
    id: root

    default property Item child
    readonly property real maxWidth: 720

    implicitWidth: child ? Math.min(child.implicitWidth, maxWidth) : 0
    implicitHeight: child ? child.height : 0

    onChildChanged: if (child) child.parent = root

    Binding {
        target: root.child
        property: "width"
        value: Math.min(root.width, root.maxWidth)
        when: root.child !== null
    }
    Binding {
        target: root.child
        property: "x"
        value: Math.max(0, (root.width - Math.min(root.width, root.maxWidth)) / 2)
        when: root.child !== null
    }
}
