pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews

// The lit studio a product or category is shown in: a dark gradient with a
// floor shadow, a top light and a glow in the item's accent colour. With a
// photo: the photo fitted inside over a darkened, blurred, enlarged copy of
// itself, a shimmer while it loads and the emoji if it fails. Without one:
// the emoji on the studio floor. The studio itself is one painted texture;
// the photo's layers exist only while there is a photo.
Item {
    id: root

    property string emoji: "📦"
    property string url: ""
    property color accent: Studio.accentFor("")
    property real radius: 0
    // Off: only the top corners are rounded (a stage on top of a card).
    property bool bottomCorners: true
    property real emojiScale: 0.4
    // Marks the photo for the page transition that flies it to the product page.
    property string transitionTag: ""
    readonly property bool hasPhoto: url !== ""
    readonly property int photoStatus: hasPhoto && photoLoader.item && photoLoader.image ? photoLoader.image.status : Image.Null
    // The emoji stands on the floor unless a photo is shown instead.
    readonly property bool showsEmoji: !hasPhoto || photoStatus === Image.Error
    // The photo, faded in, hides the whole stage: it fills the frame, or its
    // blurred backdrop fills around it. The stage then draws nothing.
    readonly property bool photoCovers: photoStatus === Image.Ready && photoLoader.image.opacity >= 1
        && (Effects.shadersAvailable || (photoLoader.image.paintedWidth >= width - 1
                                         && photoLoader.image.paintedHeight >= height - 1))
    // The stage's width; an unsized frame lays its emoji out as if 200 wide.
    readonly property real stageSize: width > 0 ? width : 200
    // The side the photo is decoded at (see Studio.photoDecodeSize). A frame
    // is made at its implicit size and laid out right after: the first side
    // is taken once that step is over, a later one only once the frame has
    // kept its new width for a moment, so that a frame resized in passing (a
    // grid laying out its columns, the photo flying to the product page)
    // decodes nothing.
    property int decodeSide: 0
    readonly property int wantedSide: width > 0 ? Studio.photoDecodeSize(width * Screen.devicePixelRatio) : 0
    onWantedSideChanged: if (wantedSide > 0) settled.restart()
    Component.onCompleted: settled.start()

    implicitWidth: 200
    implicitHeight: 200
    objectName: transitionTag

    StudioStage {
        objectName: "studioStage"
        anchors.fill: parent
        accent: root.accent
        radius: root.radius
        bottomCorners: root.bottomCorners
        emoji: root.showsEmoji ? root.emoji : ""
        emojiScale: root.emojiScale
        covered: root.photoCovers
    }

    // The first side at the next turn of events, when the step that lays the
    // frame out is over; a new one once the frame has kept it for 250 ms.
    Timer {
        id: settled
        interval: root.decodeSide === 0 ? 0 : 250
        onTriggered: if (root.wantedSide > 0) root.decodeSide = root.wantedSide
    }

    BoundLoader {
        id: photoLoader
        // The loaded photo, which hands itself over when made.
        property Image image: null
        anchors.fill: parent
        active: root.hasPhoto
        sourceComponent: photoComponent
    }

    Component {
        id: photoComponent

        RoundedClip {
            id: clip
            radius: root.radius
            bottomCorners: root.bottomCorners

            // The backdrop: the same picture covering the frame, enlarged 1.25×,
            // darkened by 45 % black and blurred (sigma 18). Plain studio without
            // shaders, where none of it is made.
            BoundLoader {
                anchors.fill: parent
                active: Effects.shadersAvailable
                visible: photo.status === Image.Ready
                sourceComponent: Item {
                    id: backdrop
                    readonly property int downscale: Effects.blurDownscale(18)
                    readonly property real coverScale: photo.paintedWidth > 0 && photo.paintedHeight > 0
                        ? Math.max(width / photo.paintedWidth, height / photo.paintedHeight) * 1.25 : 1

                    ShaderEffectSource {
                        id: painted
                        sourceItem: backdrop.visible ? photo : null
                        sourceRect: Qt.rect((photo.width - photo.paintedWidth) / 2, (photo.height - photo.paintedHeight) / 2,
                                            photo.paintedWidth, photo.paintedHeight)
                        width: photo.paintedWidth * backdrop.coverScale
                        height: photo.paintedHeight * backdrop.coverScale
                        anchors.centerIn: parent
                        // At a fraction of the size: a blur this wide loses nothing by it.
                        textureSize.width: Math.max(1, Math.ceil(width / backdrop.downscale))
                        textureSize.height: Math.max(1, Math.ceil(height / backdrop.downscale))
                        visible: false
                    }
                    Blur {
                        anchors.fill: painted
                        source: painted
                        texels: Qt.size(painted.textureSize.width, painted.textureSize.height)
                        sigma: 18 / backdrop.downscale
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: "black"
                        opacity: 0.45
                    }
                }
            }

            Image {
                id: photo
                anchors.fill: parent
                source: root.decodeSide > 0 ? root.url : ""
                sourceSize: Studio.squareOf(root.decodeSide)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: true
                // Fading in over 250 ms once loaded, over its backdrop. Without
                // shaders a tile is painted into a picture, which a fade would
                // paint again at every step of it: the photo then simply appears.
                opacity: status === Image.Ready ? 1 : 0
                Behavior on opacity {
                    enabled: Effects.shadersAvailable
                    NumberAnimation { duration: 250 }
                }
                Component.onCompleted: photoLoader.image = photo
            }

            // The shimmer, made only while the photo loads.
            BoundLoader {
                anchors.fill: parent
                active: photo.status === Image.Loading
                sourceComponent: Skeleton {
                    Bone {
                        height: parent.height
                        radius: 0
                    }
                }
            }
        }
    }
}
