pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui

// The usual menu of a text field, opened by a right click on it, or by
// Shift+F10 or the menu key while it has the keys: undo, cut, copy, paste,
// delete and select all, each enabled only when it would do something (a
// masked field gives nothing away: no cut or copy). Put it inside the field:
//     TextField { TextContextMenu {} }
Item {
    id: root

    // The TextField, TextArea, TextInput or TextEdit it serves.
    property var target: parent

    readonly property bool editable: !root.target.readOnly
    readonly property bool masked: root.target.echoMode !== undefined && root.target.echoMode !== TextInput.Normal
    readonly property bool hasSelection: root.target.selectedText !== ""
    readonly property alias menu: menu

    anchors.fill: parent

    function openAt(x: real, y: real) {
        // The selection stays on while the menu has the keys.
        root.target.persistentSelection = true
        if (!root.target.activeFocus)
            root.target.forceActiveFocus(Qt.PopupFocusReason)
        menu.popup(root.target, x, y)
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        // The press is the menu's: the field does not move its caret or
        // drop its selection under it.
        gesturePolicy: TapHandler.WithinBounds
        onTapped: eventPoint => root.openAt(eventPoint.position.x, eventPoint.position.y)
    }
    Shortcut {
        sequences: KeyboardShortcuts.sequences("textMenu")
        enabled: root.target.activeFocus && !menu.visible
        onActivated: {
            const caret = root.target.cursorRectangle
            root.openAt(caret.x, caret.y + caret.height)
        }
    }

    component Entry: MenuItem {
        id: entry
        property string keys
        implicitHeight: 34
        leftPadding: 12
        rightPadding: 12
        font: Theme.font(14)
        contentItem: RowLayout {
            spacing: 24
            Text {
                Layout.fillWidth: true
                text: entry.text
                font: entry.font
                color: entry.enabled ? Theme.ink : Theme.mutedText
            }
            Text {
                text: entry.keys
                font: Theme.font(12)
                color: Theme.mutedText
            }
        }
        background: Rectangle {
            radius: 8
            color: entry.highlighted && entry.enabled ? Theme.paleBlue : "transparent"
        }
    }

    Menu {
        id: menu
        objectName: "textContextMenu"
        padding: 6
        implicitWidth: 240
        onClosed: {
            root.target.persistentSelection = false
            if (root.target.visible && root.target.enabled)
                root.target.forceActiveFocus(Qt.PopupFocusReason)
        }
        background: Rectangle {
            implicitWidth: 240
            radius: 12
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
        }

        Entry {
            objectName: "undoItem"
            text: "Отменить"
            keys: "Ctrl+Z"
            enabled: root.editable && root.target.canUndo
            onTriggered: root.target.undo()
        }
        MenuSeparator {}
        Entry {
            objectName: "cutItem"
            text: "Вырезать"
            keys: "Ctrl+X"
            enabled: root.editable && !root.masked && root.hasSelection
            onTriggered: root.target.cut()
        }
        Entry {
            objectName: "copyItem"
            text: "Копировать"
            keys: "Ctrl+C"
            enabled: !root.masked && root.hasSelection
            onTriggered: root.target.copy()
        }
        Entry {
            objectName: "pasteItem"
            text: "Вставить"
            keys: "Ctrl+V"
            enabled: root.editable && root.target.canPaste
            onTriggered: root.target.paste()
        }
        Entry {
            objectName: "deleteItem"
            text: "Удалить"
            keys: "Delete"
            enabled: root.editable && root.hasSelection
            onTriggered: root.target.remove(root.target.selectionStart, root.target.selectionEnd)
        }
        MenuSeparator {}
        Entry {
            objectName: "selectAllItem"
            text: "Выделить всё"
            keys: "Ctrl+A"
            enabled: root.target.length > 0
            onTriggered: root.target.selectAll()
        }
    }
}
