pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// A multi-line field in the look of the form's one-line fields: Enter starts
// a new line, Tab and Shift+Tab move between controls.
Item {
    id: root

    property string label
    property alias text: area.text
    property int lines: 3
    readonly property Item field: area

    implicitWidth: 280
    implicitHeight: Math.max(24 + lines * 21, area.implicitHeight)
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.surface
        border.width: area.activeFocus ? 2 : 1
        border.color: area.activeFocus ? Theme.primary : hover.hovered ? Theme.mutedText : Theme.border
        Behavior on border.color { ColorAnimation { duration: 120 } }
    }
    TextArea {
        id: area
        TextContextMenu {}
        anchors.fill: parent
        leftPadding: 14
        rightPadding: 14
        topPadding: 13
        bottomPadding: 13
        wrapMode: TextEdit.Wrap
        placeholderText: root.label
        placeholderTextColor: Theme.mutedText
        color: Theme.ink
        selectionColor: "#BFDBFE"
        selectedTextColor: Theme.ink
        font: Theme.font(15)
        background: null
        Accessible.name: root.label
        Keys.onTabPressed: (event) => {
            const next = area.nextItemInFocusChain(true)
            if (next)
                next.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
        Keys.onBacktabPressed: (event) => {
            const previous = area.nextItemInFocusChain(false)
            if (previous)
                previous.forceActiveFocus(Qt.BacktabFocusReason)
            event.accepted = true
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.IBeamCursor
    }
}
