pragma ComponentBehavior: Bound
import QtQuick
import Shop.Providers
import Shop.Ui
import Shop.ProductViews

// The heart on a frosted dark disc: rose and solid for a favourite, a white
// outline otherwise. A tap toggles the product in the favourites, which
// change at once and undo themselves if the server refuses.
Pressable {
    id: root

    property int productId: 0
    // Reading `count` makes the binding follow every new favourites state.
    property bool favorite: App.favorites.count >= 0 && App.favorites.contains(productId)
    property real size: 32
    property alias backdrop: disc.backdrop

    signal toggled()

    implicitWidth: size
    implicitHeight: size
    pressedScale: 0.85
    focusRadius: size / 2
    toolTip: favorite ? "Убрать из избранного" : "В избранное"
    Accessible.name: toolTip
    onTapped: {
        root.toggled()
        App.favorites.toggle(root.productId)
    }

    Glass {
        id: disc
        width: root.size
        height: root.size

        // The two hearts cross over: the new one scales in as the old one
        // scales out, over 180 ms.
        SiteIcon {
            objectName: "heartSolid"
            anchors.centerIn: parent
            name: "heart-solid"
            size: 0.55 * root.size
            color: "#F43F5E"
            scale: root.favorite ? 1 : 0
            visible: scale > 0
            Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutBack } }
        }
        SiteIcon {
            objectName: "heartOutline"
            anchors.centerIn: parent
            name: "heart"
            size: 0.55 * root.size
            color: "white"
            scale: root.favorite ? 0 : 1
            visible: scale > 0
            Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutBack } }
        }
    }
}
