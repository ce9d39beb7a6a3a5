pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui

// A title row that opens into a search field in place. Closed: the title
// (such as the shop's logo), a search button and the actions. Open: the field,
// focused a moment after it opens, and "Отмена". Submitting a query that is
// not blank reports it trimmed; either way the field closes and forgets its
// text. Esc closes it too.
Item {
    id: root

    // The view shown while closed, taking the free width.
    default property alias title: titleSlot.data
    // Views after the search button while closed.
    property alias actions: actionsRow.data
    property string hint: "Поиск"
    readonly property bool open: _open
    readonly property alias field: field
    property bool _open: false

    signal submit(string query)

    implicitWidth: 320
    implicitHeight: 48

    function _toggle(opening) {
        root._open = opening
        if (opening) {
            focusDelay.restart()
        } else {
            focusDelay.stop()
            field.text = ""
            field.focus = false
        }
    }
    // Opens the field (Ctrl+F on the pages that have it).
    function openSearch() { _toggle(true) }

    function _submitField() {
        const query = Motion.searchQuery(field.text)
        if (query !== null)
            root.submit(query)
        root._toggle(false)
    }

    Timer {
        id: focusDelay
        interval: Motion.searchFocusDelayMs
        onTriggered: field.forceActiveFocus()
    }

    // Both forms stay stacked, aligned centre-right; each fades and grows or
    // shrinks horizontally from the right edge.
    Item {
        id: closedForm
        objectName: "closedForm"
        anchors.fill: parent
        opacity: root._open ? 0 : 1
        visible: opacity > 0
        transform: Scale { origin.x: closedForm.width; xScale: closedForm.opacity }
        Behavior on opacity {
            NumberAnimation {
                duration: Motion.searchSwitchMs
                easing.type: root._open ? Easing.InCubic : Easing.OutCubic
            }
        }

        Item {
            id: titleSlot
            anchors.left: parent.left
            anchors.right: searchButton.left
            anchors.rightMargin: 8
            // As tall as the bar: the title centres itself in it.
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            clip: true
        }
        IconButton {
            id: searchButton
            objectName: "searchButton"
            anchors.right: actionsRow.left
            anchors.verticalCenter: parent.verticalCenter
            iconName: "search"
            iconSize: 26
            tooltip: "Поиск"
            onClicked: root._toggle(true)
        }
        Row {
            id: actionsRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Item {
        id: openForm
        objectName: "openForm"
        anchors.fill: parent
        opacity: root._open ? 1 : 0
        visible: opacity > 0
        transform: Scale { origin.x: openForm.width; xScale: openForm.opacity }
        Behavior on opacity {
            NumberAnimation {
                duration: Motion.searchSwitchMs
                easing.type: root._open ? Easing.OutCubic : Easing.InCubic
            }
        }

        Item {
            id: box
            anchors.left: parent.left
            anchors.right: cancel.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            height: 42

            Repeater {
                model: Brand.glow(0.25)
                SoftShadow {
                    required property var modelData
                    anchors.fill: parent
                    color: modelData.color
                    offsetX: modelData.x
                    offsetY: modelData.y
                    blur: modelData.blur
                    spread: modelData.spread
                    radius: 14
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: "white"
                border.width: 1.5
                border.color: Theme.primary
            }
            SiteIcon {
                id: lens
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 22
                color: Theme.mutedText
            }
            TextField {
                id: field
                TextContextMenu {}
                objectName: "searchField"
                anchors.left: lens.right
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 8
                rightPadding: 12
                topPadding: 10
                bottomPadding: 10
                placeholderText: root.hint
                Accessible.name: root.hint
                placeholderTextColor: Theme.mutedText
                color: Theme.ink
                font: Theme.font(15)
                selectByMouse: true
                inputMethodHints: Qt.ImhNoPredictiveText
                background: null
                enabled: root._open
                onAccepted: root._submitField()
                Keys.onEscapePressed: root._toggle(false)
            }
        }
        TextButton {
            id: cancel
            objectName: "cancelButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Отмена"
            enabled: root._open
            onClicked: root._toggle(false)
        }
    }
}
