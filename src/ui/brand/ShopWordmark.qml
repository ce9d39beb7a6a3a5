import QtQuick
import Shop.Ui

// The store's name in capitals, followed at once by "V2.0" in brand blue, on
// one line in the headline style.
Row {
    id: root

    property string text
    property real size: 19.04

    readonly property font wordFont: {
        const f = Theme.display(root.size)
        f.letterSpacing = -0.6
        return f
    }

    spacing: 0

    ShopText {
        text: root.text.toUpperCase()
        textFormat: Text.PlainText
        color: Theme.ink
        font: root.wordFont
        lineHeightMode: Text.FixedHeight
        lineHeight: Theme.lineHeight(root.size, 1.15)
        maximumLineCount: 1
    }
    ShopText {
        text: "V2.0"
        textFormat: Text.PlainText
        color: Theme.primary
        font: root.wordFont
        lineHeightMode: Text.FixedHeight
        lineHeight: Theme.lineHeight(root.size, 1.15)
    }
}
