import QtQuick
import Shop.Ui

// The small blue count on the corner of an icon, the number in full however
// large (the pill widens); hidden at 0. Place it as a child of the badged view.
Rectangle {
    id: root
    property int count: 0

    visible: count > 0
    x: parent ? parent.width - width / 2 - 2 : 0
    y: -4
    z: 1
    height: 16
    width: Math.max(16, countText.implicitWidth + 8)
    radius: 8
    color: Theme.primary

    ShopText {
        id: countText
        anchors.centerIn: parent
        objectName: "countText"
        text: String(root.count)
        textFormat: Text.PlainText
        font: Theme.font(10, 700)
        color: "white"
    }
}
