pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews

// A product's picture: the small frame for cart and order rows (`mini`), the
// lit studio everywhere else. A missing emoji is drawn as a parcel.
Item {
    id: root

    property string url: ""
    property string emoji: ""
    property real radius: 0
    // Off: only the top corners are rounded (a picture on top of a card).
    property bool bottomCorners: true
    property real emojiSize: 40
    property bool mini: false
    property string transitionTag: ""
    property string slug: ""
    readonly property string shownEmoji: emoji !== "" ? emoji : "📦"
    // The drawn frame.
    readonly property Item frame: loader.item
    // The drawn frame when it is the studio, else null.
    readonly property StudioFrame studio: frame && frame instanceof StudioFrame ? frame : null
    // What glass laid over the picture blurs: the frame while it shows a
    // photo. The plain studio is smooth gradients, which blurred look the same
    // as they are, so glass over it shows its tint alone and saves two
    // offscreen passes per tile.
    readonly property Item glassBackdrop: studio && !mini && studio.photoStatus === Image.Ready ? frame : null

    BoundLoader {
        id: loader
        anchors.fill: parent
        sourceComponent: root.mini ? miniFrame : studioFrame
    }

    Component {
        id: miniFrame
        MiniFrame {
            emoji: root.shownEmoji
            url: root.url
            radius: root.radius
            emojiSize: root.emojiSize
        }
    }

    Component {
        id: studioFrame
        StudioFrame {
            emoji: root.shownEmoji
            url: root.url
            accent: Studio.accentFor(root.slug)
            radius: root.radius
            bottomCorners: root.bottomCorners
            emojiScale: 0.4
            transitionTag: root.transitionTag
        }
    }
}
