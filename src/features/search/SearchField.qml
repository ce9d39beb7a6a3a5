pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// The search field of the top bar: a white rounded box with the lens before
// the text and, while it holds text, a clear button after it. It shows
// `text` and reports what the shopper does; the owner decides what follows.
Item {
    id: root

    property string text
    property string hint: "Что ищем?"
    readonly property alias input: field

    // Every edit by the shopper (not a change of `text` from outside).
    signal edited(string text)
    signal submitted()
    signal cleared()
    // Down arrow: the shopper wants to move on into the page.
    signal downPressed()

    implicitWidth: 480
    implicitHeight: 44

    // Takes the keyboard with the caret after the text.
    function focusField() {
        field.forceActiveFocus()
        field.cursorPosition = field.length
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "white"
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? Theme.primary : hover.hovered ? Theme.mutedText : Theme.border
        Behavior on border.color { ColorAnimation { duration: 120 } }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.IBeamCursor
    }
    SiteIcon {
        id: lens
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 22
        color: field.activeFocus ? Theme.primary : Theme.mutedText
    }
    TextField {
        id: field
        TextContextMenu {}
        objectName: "searchField"
        anchors.left: lens.right
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 8
        rightPadding: 8
        topPadding: 10
        bottomPadding: 10
        text: root.text
        placeholderText: root.hint
        placeholderTextColor: Theme.mutedText
        Accessible.name: root.hint
        color: Theme.ink
        selectionColor: "#BFDBFE"
        selectedTextColor: Theme.ink
        font: Theme.font(16)
        selectByMouse: true
        inputMethodHints: Qt.ImhNoPredictiveText
        EnterKey.type: Qt.EnterKeySearch
        background: null
        onTextEdited: root.edited(text)
        onAccepted: root.submitted()
        Keys.onDownPressed: root.downPressed()
    }
    IconButton {
        id: clear
        objectName: "clearButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        visible: field.text !== ""
        activeFocusOnTab: false
        iconName: "close"
        iconSize: 18
        iconColor: Theme.greyText
        tooltip: "Очистить"
        onClicked: {
            root.cleared()
            field.forceActiveFocus()
        }
    }
}
