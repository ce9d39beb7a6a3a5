pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews

// The price in the headline style, followed by the old price struck through
// in grey when it is above the price. When the two do not fit side by side
// the old price moves under the price, `gap` below it.
Item {
    id: root

    property real price: 0
    property var oldPrice: null
    property real size: 17
    readonly property bool showsOld: Tiles.showsOldPrice(price, oldPrice ?? null)
    readonly property real gap: 8
    readonly property bool wraps: showsOld && width > 0
                                  && current.implicitWidth + gap + old.implicitWidth > width

    implicitWidth: showsOld ? current.implicitWidth + gap + old.implicitWidth : current.implicitWidth
    implicitHeight: wraps ? current.implicitHeight + gap + old.implicitHeight : current.implicitHeight

    DisplayText {
        id: current
        objectName: "priceText"
        size: root.size
        text: Formatting.money(root.price)
        maximumLineCount: 1
    }

    ShopText {
        id: old
        objectName: "oldPriceText"
        visible: root.showsOld
        // Beside the price its bottom sits 2 px above the price's bottom.
        x: root.wraps ? 0 : current.implicitWidth + root.gap
        y: root.wraps ? current.implicitHeight + root.gap : current.implicitHeight - implicitHeight - 2
        text: root.showsOld ? Formatting.money(Number(root.oldPrice)) : ""
        textFormat: Text.PlainText
        color: Theme.mutedText
        font: {
            const f = Theme.font(0.72 * root.size, Font.Medium)
            f.strikeout = true
            return f
        }
    }
}
