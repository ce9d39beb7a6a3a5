pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// Holds one item made from `sourceComponent` while `active`: the Loader of
// this module. Qt's own Loader (6.4) makes its item in a fresh context under
// the component's, which a component declared under
// "pragma ComponentBehavior: Bound" refuses ("Cannot instantiate bound
// component outside its creation context"), leaving the slot empty.
// Component.createObject makes the item in the component's own creation
// context, so bound and unbound components both load.
// The item fills the slot; a slot nobody sizes takes the item's implicit size.
Item {
    id: root

    property bool active: true
    property Component sourceComponent: null
    readonly property Item item: slot.item

    signal loaded()

    implicitWidth: item ? item.implicitWidth : 0
    implicitHeight: item ? item.implicitHeight : 0

    QtObject {
        id: slot
        property Item item: null
        property bool completed: false
    }

    function reload() {
        if (!slot.completed)
            return
        const previous = slot.item
        slot.item = null
        if (previous) {
            previous.visible = false
            previous.parent = null
            previous.destroy()
        }
        if (!root.active || !root.sourceComponent)
            return
        root.place(root.sourceComponent.createObject(root))
    }

    // Lays the new view over the loader and announces it; nothing when the
    // component made none.
    function place(made: Item) {
        if (!made)
            return
        made.anchors.fill = root
        slot.item = made
        root.loaded()
    }

    onActiveChanged: reload()
    onSourceComponentChanged: reload()
    Component.onCompleted: {
        slot.completed = true
        reload()
    }
    Component.onDestruction: slot.completed = false
}
