pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews
import Shop.Providers
import Shop.Router

// A category as a white card: its picture (or its emoji on the studio stage)
// and, unless bare, its name under it. A tap opens the category.
Pressable {
    id: root
    property var category
    property bool bare: false

    pressedScale: 0.97
    Accessible.name: category && category.name ? category.name : "Категория"
    onTapped: Navigation.router.push(Routes.category(category.slug))
    opensInNewWindow: true
    onNewWindowRequested: Navigation.router.openInNewWindow(Routes.category(category.slug))

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 16
        color: Theme.surface
        border.color: Theme.lightBorder
        border.width: 1

        Column {
            anchors.fill: parent
            anchors.margins: 1

            Item {
                width: parent.width
                height: parent.height - (root.bare ? 0 : nameLabel.height)

                StudioFrame {
                    anchors.fill: parent
                    visible: !photo.shown
                    emoji: root.category && root.category.emoji ? root.category.emoji : "📦"
                    accent: Studio.accentFor(root.category ? root.category.slug : "")
                    radius: 15
                    bottomCorners: root.bare
                    emojiScale: root.bare ? 0.5 : 0.42
                }
                BoundLoader {
                    id: photo
                    // The loaded picture, which hands itself over when made.
                    property Image image: null
                    readonly property bool shown: !!item && !!image && image.status === Image.Ready
                    anchors.fill: parent
                    active: !!root.category && !!root.category.imageUrl
                    sourceComponent: RoundedClip {
                        radius: 15
                        bottomCorners: root.bare
                        Image {
                            id: picture
                            anchors.fill: parent
                            source: root.category.imageUrl
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            Component.onCompleted: photo.image = picture
                        }
                    }
                }
            }
            ShopText {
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
