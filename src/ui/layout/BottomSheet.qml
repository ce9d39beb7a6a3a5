pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
// The Basic style does not re-export Overlay; its attached properties live
// in the templates module.
import QtQuick.Templates as T
import Shop.Ui

// The theme's modal bottom sheet: white, top corners rounded 24, no drag
// handle, at most 640 px wide and centred on wide windows. It rises from the
// bottom edge; Esc, a click outside or (when `draggable`) a pull downwards
// closes it. The owner draws its own header.
Popup {
    id: root

    property bool draggable: true
    property real maxWidth: 640
    property real maxHeightRatio: 0.9

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(maxWidth, parent ? parent.width : maxWidth)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height + drag.offset : 0
    height: Math.min(implicitHeight, parent ? parent.height * maxHeightRatio : implicitHeight)
    padding: 20
    topPadding: 24
    font: Theme.font(15)

    T.Overlay.modal: Rectangle { color: "#660F172A" }

    // Opened, the keys go to the sheet's first control; closed, back to
    // where they were (the control that opened it).
    PopupFocus {
        id: keys
        content: root.contentItem
    }
    onAboutToShow: keys.remember(root.contentItem.Window.activeFocusItem)
    onOpened: keys.enter()

    background: Item {
        SoftShadow {
            anchors.fill: parent
            color: "#26111827"
            radius: 24
            blur: 32
            offsetY: -4
        }
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: Theme.surface
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        DragHandler {
            enabled: root.draggable
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onTranslationChanged: if (active) drag.pulled = Math.max(0, translation.y)
            onActiveChanged: {
                drag.dragging = active
                if (active)
                    return
                drag.rest = drag.pulled
                drag.pulled = 0
                if (drag.rest > root.height * 0.25)
                    root.close()
                else
                    settle.start()
            }
        }
    }

    QtObject {
        id: drag
        // Whether the sheet's drag handler is pulling it.
        property bool dragging: false
        property real offset: dragging ? pulled : rest
        property real pulled: 0
        property real rest: 0
    }
    NumberAnimation {
        id: settle
        target: drag
        property: "rest"
        to: 0
        duration: 160
        easing.type: Easing.OutCubic
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { target: drag; property: "rest"; from: root.height * 0.3; to: 0; duration: 260; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 180; easing.type: Easing.InCubic }
    }
    onClosed: {
        drag.rest = 0
        keys.giveBack()
    }
}
