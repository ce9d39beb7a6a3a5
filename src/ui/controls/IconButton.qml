pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// A round icon-only button with a tooltip. `filled` gives a brand-blue disc
// with a white icon (the chat's send button, the pickup search).
Button {
    id: control

    // Enter activates a focused button as well as Space.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    property string iconName
    property real iconSize: 22
    property color iconColor: filled ? "white" : Theme.ink
    property string tooltip
    property bool filled: false
    property bool busy: false

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    enabled: !busy
    Accessible.name: tooltip

    contentItem: Item {
        SiteIcon {
            anchors.centerIn: parent
            visible: !control.busy
            name: control.iconName
            size: control.iconSize
            color: control.iconColor
            opacity: control.enabled ? 1 : 0.4
        }
        Spinner {
            anchors.centerIn: parent
            visible: control.busy
            size: 20
            color: control.filled ? "white" : Theme.primary
        }
    }
    background: Rectangle {
        radius: width / 2
        color: control.filled ? (!control.enabled && !control.busy ? Theme.border
                                 : control.down ? Theme.deepBlue
                                 : control.hovered ? Theme.lightness(Theme.primary, -0.05) : Theme.primary)
                              : (control.down ? "#1A111827" : control.hovered ? "#0F111827" : "transparent")
        Behavior on color { ColorAnimation { duration: 120 } }
        FocusRing { visible: control.visualFocus; cornerRadius: width / 2 }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    HintTip {
        visible: control.hovered && control.tooltip !== ""
        text: control.tooltip
    }
}
