pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A page's top bar on frosted glass: an optional leading control, the title
// (a text, or any view put into `titleContent`) aligned to the start, and the
// actions at the end. Place it over the page's scroll view and give it that
// view as `backdrop`, with the view's top margin at the bar's height, so the
// content scrolls under the glass.
Item {
    id: root

    property string title
    property alias titleContent: titleSlot.data
    property alias leading: leadingSlot.data
    property alias actions: actionsRow.data
    property real titleSpacing: 16
    property real toolbarHeight: 56
    property alias backdrop: sheet.backdrop
    readonly property bool hasLeading: leadingSlot.children.length > 0

    implicitWidth: 480
    implicitHeight: toolbarHeight

    GlassSheet {
        id: sheet
        anchors.fill: parent
    }

    Item {
        id: leadingSlot
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: root.hasLeading ? 48 : 0
        height: childrenRect.height
    }

    Item {
        id: titleArea
        anchors.left: root.hasLeading ? leadingSlot.right : parent.left
        anchors.leftMargin: root.hasLeading ? root.titleSpacing - 4 : root.titleSpacing
        anchors.right: actionsRow.left
        anchors.rightMargin: 8
        // The bar's full height: a view in `titleContent` fills or centres
        // itself in it.
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        DisplayText {
            id: titleText
            objectName: "titleText"
            heading: 1
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            visible: titleSlot.children.length === 0
            size: 20
            text: root.title
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Item {
            id: titleSlot
            anchors.fill: parent
        }
    }

    Row {
        id: actionsRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
