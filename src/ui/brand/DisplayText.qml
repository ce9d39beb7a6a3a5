pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The bold headline style for titles and prices: letter spacing by size and a
// line height of 1.15 times the size. Read to screen readers; a title says
// its `heading` level (1 the page's, 2 a section's), a price stays text.
ShopText {
    property real size: 20
    property int heading: 0

    Accessible.role: heading > 0 ? Accessible.Heading : Accessible.StaticText

    color: Theme.ink
    font: Theme.display(size)
    lineHeightMode: Text.FixedHeight
    lineHeight: Theme.lineHeight(size, 1.15)
    textFormat: Text.PlainText
}
