pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui

// A text field of several lines in the look of the theme's fields: outlined,
// a label above, a hint while empty, the error text under it. Tab moves on to
// the next field rather than typing a tab.
Item {
    id: root

    property string label
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias area: area
    property string errorText
    property int minimumLines: 3
    property int maximumLines: 4

    readonly property bool hasError: errorText !== ""
    readonly property real lineHeight: Theme.lineHeight(15, 1.35)

    implicitWidth: 280
    implicitHeight: column.implicitHeight

    function forceActiveFocus() { area.forceActiveFocus() }
    function moveFocus(event: KeyEvent, forward: bool) {
        const next = area.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        event.accepted = true
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        ShopText {
            Layout.leftMargin: 4
            text: root.label
            textFormat: Text.PlainText
            color: root.hasError ? Theme.error : area.activeFocus ? Theme.primary : Theme.greyText
            font: Theme.font(12, Font.Medium)
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Math.min(Math.max(area.contentHeight, root.minimumLines * root.lineHeight),
                                     root.maximumLines * root.lineHeight) + 26
            radius: 12
            color: Theme.surface
            border.width: area.activeFocus ? 2 : 1
            border.color: root.hasError ? Theme.error
                        : area.activeFocus ? Theme.primary
                        : hover.hovered ? Theme.mutedText : Theme.border
            Behavior on border.color { ColorAnimation { duration: 120 } }

            ScrollView {
                id: scroll
                anchors.fill: parent
                anchors.margins: 1

                TextArea {
                    id: area
                    TextContextMenu {}
                    leftPadding: 13
                    rightPadding: 13
                    topPadding: 12
                    bottomPadding: 12
                    wrapMode: TextEdit.Wrap
                    color: Theme.ink
                    placeholderTextColor: Theme.mutedText
                    selectionColor: "#BFDBFE"
                    selectedTextColor: Theme.ink
                    font: Theme.font(15)
                    background: null
                    Accessible.name: root.label
                    Keys.onTabPressed: event => root.moveFocus(event, true)
                    Keys.onBacktabPressed: event => root.moveFocus(event, false)
                }
            }
            HoverHandler {
                id: hover
                cursorShape: Qt.IBeamCursor
            }
        }
        AlertText {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            text: root.errorText
        }
    }
}
