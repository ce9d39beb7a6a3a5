pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A titled block of the checkout form: the title in the display style, then
// the block's content.
Column {
    id: root

    property string title
    default property alias content: body.data

    spacing: 12

    DisplayText {
        width: root.width
        size: 17
        text: root.title
    }
    Column {
        id: body
        width: root.width
        spacing: 10
    }
}
