pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The bold headline style for titles and prices: letter spacing by size and a
// line height of 1.15 times the size.
Text {
    property real size: 20

    color: Theme.ink
    font: Theme.display(size)
    lineHeightMode: Text.FixedHeight
    lineHeight: Theme.lineHeight(size, 1.15)
    textFormat: Text.PlainText
}
