pragma ComponentBehavior: Bound
import QtQuick
import Shop.Widgets

// A product's picture: the small frame for cart and order rows (`mini`), the
// lit studio everywhere else. A missing emoji is drawn as a parcel.
Item {
    id: root

    property string url: ""
    property string emoji: ""
    property real radius: 0
    property real emojiSize: 40
    property bool mini: false
    property string transitionTag: ""
    property string slug: ""
    readonly property string shownEmoji: emoji !== "" ? emoji : "📦"
    // The drawn frame, for glass laid over it to blur.
    readonly property Item frame: loader.item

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
            emojiScale: 0.4
            transitionTag: root.transitionTag
        }
    }
}
