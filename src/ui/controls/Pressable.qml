pragma ComponentBehavior: Bound
import QtQuick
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

    readonly property bool pressed: area.pressed
    readonly property bool hovered: area.containsMouse

    signal tapped()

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
            root.activate()
        }
    }

    // Under the content, so that a button inside wins the press.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.activate()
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
