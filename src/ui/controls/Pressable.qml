pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// A card or button that dips to `pressedScale` while it is held and reports a
// completed tap. Controls inside the content (buttons) take their own presses,
// so pressing them neither dips the card nor taps it.
Item {
    id: root

    default property alias content: body.data
    property real pressedScale: 0.98
    // Asks for the platform's selection click on a tap; desktops have none,
    // so this only records the intent.
    property bool haptic: true
    // False when the owner gives no tap handler: the card still dips, but a
    // tap does nothing and the pointer stays an arrow.
    property bool tappable: true
    property string toolTip: ""
    // Corner radius of the content's shape, for the keyboard focus ring.
    property real focusRadius: 16
    // Set by an owner that opens a page: a middle click, Ctrl+click,
    // Ctrl+Enter or the right-click menu's "Открыть в новом окне" then ask
    // for that page in a new window instead.
    property bool opensInNewWindow: false
    // More entries of that menu, after the two of every page's card: a
    // component of MenuItems under one Item, made with the menu.
    property Component menuExtras: null

    readonly property bool pressed: area.pressed
    readonly property bool hovered: area.containsMouse

    signal tapped()
    signal newWindowRequested()

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0
    activeFocusOnTab: tappable
    Accessible.role: Accessible.Button
    Accessible.onPressAction: root.activate()

    function activate() {
        if (root.tappable)
            root.tapped()
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (root.opensInNewWindow && (event.modifiers & Qt.ControlModifier))
                root.newWindowRequested()
            else
                root.activate()
        }
    }

    // Under the content, so that a button inside wins the press.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        acceptedButtons: root.opensInNewWindow ? Qt.LeftButton | Qt.MiddleButton | Qt.RightButton : Qt.LeftButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                pageMenu.openAt(mouse.x, mouse.y)
            else if (mouse.button === Qt.MiddleButton || (mouse.modifiers & Qt.ControlModifier))
                root.newWindowRequested()
            else
                root.activate()
        }
    }

    Item {
        id: body
        anchors.fill: parent
        scale: root.pressed ? root.pressedScale : 1
        Behavior on scale {
            NumberAnimation { duration: Motion.pressMs; easing.type: Easing.OutQuad }
        }
    }

    FocusRing {
        // Keyboard focus, so the card can be reached without a mouse.
        anchors.fill: body
        cornerRadius: root.focusRadius
        visible: root.activeFocus && root.tappable
    }

    // The right-click menu of a page's card, made the first time it opens:
    // a grid has many cards, few of them ever right-clicked.
    QtObject {
        id: pageMenu
        property Menu menu: null
        function openAt(x: real, y: real) {
            if (!menu)
                menu = pageMenuComponent.createObject(root) as Menu
            menu.popup(root, x, y)
        }
    }
    Component {
        id: pageMenuComponent
        Menu {
            id: pageMenuItem
            objectName: "pageMenu"
            font: Theme.font(14)
            MenuItem {
                text: "Открыть"
                onTriggered: root.activate()
            }
            MenuItem {
                objectName: "openInNewWindow"
                text: "Открыть в новом окне"
                onTriggered: root.newWindowRequested()
            }
            Component.onCompleted: {
                // Made under the card (a menu is no item), then moved into
                // the menu; the holder stays behind, empty and sizeless.
                const extras = root.menuExtras ? root.menuExtras.createObject(root) : null
                if (!extras)
                    return
                // Read first: an item added to the menu leaves the holder.
                const items = Array.from(extras.children)
                for (const item of items)
                    pageMenuItem.addItem(item)
            }
        }
    }

    // Made while the pointer is over it: a grid builds two pressables per
    // tile as it scrolls, and would otherwise build a tooltip popup with each.
    BoundLoader {
        objectName: "hintSlot"
        anchors.fill: parent
        // Only in a window: a pressable taken out of one keeps its pointer
        // state for a moment, and a tooltip made then has nowhere to open.
        active: root.toolTip !== "" && area.containsMouse && root.Window.window !== null
        sourceComponent: Item {
            id: hintHolder
            HintTip {
                objectName: "hintTip"
                // The tip shows after a delay; a holder hidden and taken out
                // of the window meanwhile (the slot going off) must not
                // open it later, when it has no window to open in.
                visible: !area.pressed && hintHolder.visible
                text: root.toolTip
            }
        }
    }
}
