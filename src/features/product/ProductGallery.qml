pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews

// The product's photos on a square stage: one page per photo (or the card's
// photo or emoji when there are none), the discount badge, the favourite
// heart, and under it a strip of thumbnails that marks the photo on view.
// Besides dragging, the photos turn with the arrow keys (once the gallery
// has the focus), a sideways wheel or touchpad swipe, and the previous and
// next buttons shown while the pointer is over the stage.
FocusScope {
    id: root

    property var card
    property var photos: []
    // The photo on view.
    property int index: 0
    readonly property int count: photos ? photos.length : 0
    readonly property string slug: card ? card.slug : ""
    readonly property string emoji: card && card.emoji ? card.emoji : ""

    implicitWidth: 400
    implicitHeight: stage.height + (strip.visible ? strip.height + 12 : 0)
    activeFocusOnTab: count > 1
    Accessible.role: Accessible.Graphic
    Accessible.name: count > 1 ? "Фото " + (index + 1) + " из " + count : "Фото товара"

    // Turns to photo `target`, within the first and the last.
    function turnTo(target: int) {
        if (count < 2)
            return
        const next = Math.max(0, Math.min(count - 1, target))
        glide.stop()
        glide.to = next * pages.width
        glide.start()
        index = next
    }

    Keys.onLeftPressed: turnTo(index - 1)
    Keys.onRightPressed: turnTo(index + 1)

    Item {
        id: stage
        objectName: "galleryStage"
        width: root.width
        height: root.width

        // No photos: the card's own picture (or its emoji on the studio floor).
        GalleryPhoto {
            anchors.fill: parent
            visible: root.count === 0
            url: root.card && root.card.photoUrl ? root.card.photoUrl : ""
            emoji: root.emoji
            transitionTag: root.card ? "photo-" + root.card.id : ""
            slug: root.slug
        }

        ListView {
            id: pages
            objectName: "galleryPages"
            anchors.fill: parent
            visible: root.count > 0
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: root.photos
            interactive: root.count > 1
            onMovementEnded: root.index = Math.max(0, Math.min(root.count - 1, Math.round(contentX / Math.max(1, width))))
            onWidthChanged: contentX = root.index * width

            delegate: GalleryPhoto {
                required property var modelData
                required property int index
                width: pages.width
                height: pages.height
                // The large photo where the page is drawn wider than the medium one.
                url: Studio.photoFor(modelData.medium, modelData.large, pages.width * Screen.devicePixelRatio)
                emoji: root.emoji
                transitionTag: index === 0 && root.card ? "photo-" + root.card.id : ""
                slug: root.slug
            }
        }

        // Sideways wheels and touchpad swipes move the photos; a plain
        // vertical wheel scrolls the page. The nearest photo settles in once
        // the wheel stops.
        RailScroll {
            target: pages
            stride: pages.width
            onWheelScrolled: {
                glide.stop()
                settle.restart()
            }
        }
        Timer {
            id: settle
            interval: 160
            onTriggered: root.turnTo(Math.round(pages.contentX / Math.max(1, pages.width)))
        }
        NumberAnimation {
            id: glide
            target: pages
            property: "contentX"
            duration: 260
            easing.type: Easing.OutCubic
        }

        HoverHandler {
            id: hover
        }
        TapHandler {
            onTapped: root.forceActiveFocus()
        }

        Rectangle {
            objectName: "discountBadge"
            visible: badgeText.text !== ""
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 12
            width: badgeText.implicitWidth + 16
            height: badgeText.implicitHeight + 8
            radius: height / 2
            color: "#F43F5E"
            ShopText {
                id: badgeText
                anchors.centerIn: parent
                text: root.card ? Tiles.discountText(root.card.discount) : ""
                textFormat: Text.PlainText
                color: "white"
                font: Theme.font(13, Font.Bold)
            }
        }

        FavoriteButton {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            productId: root.card ? root.card.id : 0
            size: 40
        }

        IconButton {
            objectName: "galleryBack"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: root.count > 1 && (hover.hovered || hovered) && root.index > 0
            iconName: "chevron-left"
            tooltip: "Предыдущее фото"
            focusPolicy: Qt.NoFocus
            background: Rectangle {
                radius: width / 2
                color: Theme.surface
                opacity: 0.92
                border.width: 1
                border.color: Theme.lightBorder
            }
            onClicked: root.turnTo(root.index - 1)
        }
        IconButton {
            objectName: "galleryForward"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: root.count > 1 && (hover.hovered || hovered) && root.index < root.count - 1
            iconName: "chevron-right"
            tooltip: "Следующее фото"
            focusPolicy: Qt.NoFocus
            background: Rectangle {
                radius: width / 2
                color: Theme.surface
                opacity: 0.92
                border.width: 1
                border.color: Theme.lightBorder
            }
            onClicked: root.turnTo(root.index + 1)
        }

        FocusRing {
            visible: root.activeFocus && root.count > 1
            cornerRadius: 16
        }
    }

    // Which photo is on view; a click on a thumbnail shows its photo.
    Row {
        id: strip
        objectName: "galleryThumbs"
        anchors.top: stage.bottom
        anchors.topMargin: 12
        visible: root.count > 1
        spacing: 8
        height: 56

        Repeater {
            model: root.count > 1 ? root.photos : []
            delegate: Item {
                id: thumb
                required property var modelData
                required property int index
                readonly property bool onView: index === root.index
                objectName: "galleryThumb"
                width: 56
                height: 56
                Accessible.role: Accessible.Button
                Accessible.name: "Показать фото " + (index + 1)

                ProductPhoto {
                    anchors.fill: parent
                    anchors.margins: 2
                    mini: true
                    url: thumb.modelData.thumb
                    emoji: root.emoji
                    radius: 10
                    emojiSize: 22
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: "transparent"
                    border.width: thumb.onView ? 2 : 1
                    border.color: thumb.onView ? "#2563EB" : Theme.lightBorder
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: root.turnTo(thumb.index)
                }
            }
        }
    }
}
