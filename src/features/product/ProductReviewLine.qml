pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// One line of a review, "Плюсы: …": the label in bold, the text in normal
// weight after it, or under it when the text does not fit beside it. Both
// stay plain text.
Item {
    id: root

    property string label
    property string body
    readonly property bool beside: labelText.implicitWidth + 4 + bodyText.implicitWidth <= width

    width: parent ? parent.width : 0
    visible: body !== ""
    implicitHeight: beside ? Math.max(labelText.implicitHeight, bodyText.height)
                           : labelText.implicitHeight + bodyText.height

    ShopText {
        id: labelText
        text: root.label + ":"
        textFormat: Text.PlainText
        color: Theme.ink
        font: Theme.font(14, Font.Bold)
    }
    ShopText {
        id: bodyText
        x: root.beside ? labelText.implicitWidth + 4 : 0
        y: root.beside ? 0 : labelText.implicitHeight
        width: root.width - x
        text: root.body
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.ink
        font: Theme.font(14)
    }
}
