import QtQuick
import Shop.Ui

// The mark and the store's name side by side, as narrow as they are.
Row {
    id: root

    property string name: "Магазин"

    spacing: 8

    ShopMark {
        anchors.verticalCenter: parent.verticalCenter
        size: 28
    }
    ShopWordmark {
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        size: 28 * 0.68
    }
}
