pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews

// The small product picture of cart rows and order items: the photo fitted
// on a dark diagonal gradient, or the emoji when there is no photo or it
// cannot be loaded.
Item {
    id: root

    property string emoji: "📦"
    property string url: ""
    property real radius: 12
    property real emojiSize: 28
    readonly property int photoStatus: url !== "" ? photo.status : Image.Null

    implicitWidth: 64
    implicitHeight: 64

    StudioStage {
        anchors.fill: parent
        mini: true
        radius: root.radius
    }

    RoundedClip {
        anchors.fill: parent
        radius: root.radius
        visible: root.url !== ""

        Image {
            id: photo
            anchors.fill: parent
            source: root.url
            // Decoded at the size it is drawn, in the screen's device pixels.
            sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
            sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            opacity: status === Image.Ready ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }
        }
    }

    Text {
        Accessible.ignored: true
        anchors.centerIn: parent
        visible: root.url === "" || photo.status === Image.Error
        text: root.emoji
        textFormat: Text.PlainText
        font.pixelSize: root.emojiSize
        font.family: "Noto Color Emoji"
        lineHeightMode: Text.FixedHeight
        lineHeight: root.emojiSize
    }
}
