import QtQuick
import Shop.Widgets
import Shop.State

// A category as a white card: its picture (or its emoji on the studio stage)
// and, unless bare, its name under it. A tap opens the category.
Pressable {
    id: root
    property var category
    property bool bare: false

    pressedScale: 0.97
    onTapped: App.router.push("/c/" + category.slug)

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 16
        color: Theme.surface
        border.color: Theme.lightBorder
        border.width: 1

        RoundedClip {
            anchors.fill: parent
            anchors.margins: 1
            radius: 15

            Column {
                anchors.fill: parent

                Item {
                    width: parent.width
                    height: parent.height - (root.bare ? 0 : nameLabel.height)

                    Image {
                        id: photo
                        anchors.fill: parent
                        visible: !!root.category && !!root.category.imageUrl && status === Image.Ready
                        source: root.category && root.category.imageUrl ? root.category.imageUrl : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    StudioFrame {
                        anchors.fill: parent
                        visible: !photo.visible
                        emoji: root.category && root.category.emoji ? root.category.emoji : "📦"
                        accent: Studio.accentFor(root.category ? root.category.slug : "")
                        radius: 0
                        emojiScale: root.bare ? 0.5 : 0.42
                    }
                }
                Text {
                    id: nameLabel
                    visible: !root.bare
                    width: parent.width
                    height: root.bare ? 0 : 30
                    leftPadding: 10
                    rightPadding: 10
                    verticalAlignment: Text.AlignVCenter
                    text: root.category ? root.category.name : ""
                    textFormat: Text.PlainText
                    font: Theme.font(13, 600)
                    color: Theme.ink
                    elide: Text.ElideRight
                }
            }
        }
    }
}
