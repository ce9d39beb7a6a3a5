pragma ComponentBehavior: Bound
import QtQuick
import Shop.ProductViews

// One photo of the gallery's stage. The photo is laid out at one fixed size
// and scaled to the stage, so a window that changes size only rescales it:
// the picture is decoded once, not again at every width the window passes
// through (and a decode started in mid-resize never leaves the stage empty).
Item {
    id: root

    property string url: ""
    property string emoji: ""
    property string transitionTag: ""
    property string slug: ""
    // The stage's size the photo is drawn for; the stage is never wider.
    readonly property real drawnSize: 600
    readonly property real factor: width > 0 ? width / drawnSize : 1

    ProductPhoto {
        width: root.drawnSize
        height: root.drawnSize
        transformOrigin: Item.TopLeft
        scale: root.factor
        url: root.url
        emoji: root.emoji
        // 16 px on screen at any scale.
        radius: 16 / root.factor
        emojiSize: 40
        transitionTag: root.transitionTag
        slug: root.slug
    }
}
