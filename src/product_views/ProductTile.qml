pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Providers
import Shop.Router
import Shop.Ui
import Shop.ProductViews

// A product as every grid and rail lists it: a square photo stage with the
// discount, favourite and rating badges, then the name, the price and the cart
// button. Its text part is always Tiles.textHeight tall, so tiles in a row
// line up. The cart button and the heart follow the cart and the favourites
// (`quantity` and `favorite` may be bound otherwise); a tap opens the product.
Pressable {
    id: root

    property var card: ({})
    property alias quantity: cartButton.quantity
    property alias favorite: heart.favorite
    // Set while its list scrolls (ScrollWatch): the tile is not lifted then.
    property bool scrolling: false
    // Under the pointer and at rest: the larger shadow and the darker border.
    readonly property bool lifted: hovered && !scrolling

    readonly property string slug: card.slug ?? ""
    readonly property string discountLabel: Tiles.discountText(card.discount ?? null)
    readonly property int reviewsCount: card.reviewsCount ?? 0
    // A favourite's lower price or return to stock since the shopper last
    // opened it ("Подешевело на 300 ₽", "Снова в наличии"), else empty.
    readonly property string watchLabel: App.favoriteWatch.badges[String(card.id ?? 0)] ?? ""

    // Tap on the tile (not on one of its buttons), or "Выбрать"; the product
    // page is already on its way.
    signal openRequested(string slug)
    signal addRequested()
    signal quantityRequested(int value)
    signal favoriteToggled()

    // After an add went through: the confirmation toast (see AddToCartButton).
    function confirmAdded(goToCart) {
        cartButton.confirmAdded(goToCart)
    }

    implicitWidth: Tiles.railTileWidth
    implicitHeight: width + Tiles.textHeight
    pressedScale: 0.98
    focusRadius: 16
    Accessible.name: card.name ?? ""
    onTapped: root.open()
    opensInNewWindow: root.slug !== ""
    onNewWindowRequested: Navigation.router?.openInNewWindow(Routes.product(root.slug))
    // The right-click menu also puts the product in the compare list (or
    // takes it out); what that does is made the first time it is asked for.
    menuExtras: Component {
        Item {
            MenuItem {
                objectName: "compareEntry"
                text: App.compare.slugs.length >= 0 && App.compare.hasSlug(root.slug) ? "Убрать из сравнения" : "Сравнить"
                onTriggered: root.compareAction().toggle()
            }
        }
    }
    property CompareAction comparer: null
    function compareAction(): CompareAction {
        if (!root.comparer)
            root.comparer = comparerComponent.createObject(root, { context: root }) as CompareAction
        // A tile of a recycled grid shows another product later.
        root.comparer.slug = root.slug
        return root.comparer
    }
    Component {
        id: comparerComponent
        CompareAction {}
    }

    function open() {
        root.openRequested(root.slug)
        if (root.slug !== "")
            Navigation.router?.push(Routes.product(root.slug))
    }

    Item {
        id: face
        anchors.fill: parent

        // Without shaders every frame is painted on the processor, and a
        // scrolling grid would paint each tile's shadow, rounded boxes, texts
        // and scaled photo again at every step: the tile and its shadow are
        // painted once into one picture instead, grown by the shadow's reach,
        // and only that is drawn while it moves. Such a picture has no
        // transparency, so its margin is painted in the page's colour (grids
        // and rails lie on it). The lifted tile is drawn as it is: its larger
        // shadow reaches over its neighbours.
        // The software renderer updates such a picture only where its items
        // changed, and misses the place of an item taken out of it (the
        // photo's shimmer, the stage under the photo, the cart button's last
        // form): the photo would stay behind its shimmer. The picture is made
        // afresh whenever the photo's state or the cart button's form changes.
        Item {
            id: paintedOnce
            readonly property real reach: Effects.shadersAvailable ? 0 : Math.ceil(shadow.reach)
            readonly property var look: [photo.studio ? photo.studio.photoStatus : Image.Null, cartButton.kind,
                                         root.watchLabel]
            // Off and on again: the layer is dropped and a new one paints the
            // whole tile at the next frame.
            property bool remaking: false
            onLookChanged: {
                remaking = true
                remaking = false
            }
            anchors.fill: parent
            anchors.margins: -reach
            layer.enabled: !Effects.shadersAvailable && !root.lifted && !remaking

            Rectangle {
                anchors.fill: parent
                visible: paintedOnce.layer.enabled
                color: Theme.background
            }

            SoftShadow {
                id: shadow
                anchors.fill: tileFace
                radius: 16
                color: root.lifted ? "#14101828" : "#0A101828"
                offsetY: root.lifted ? 6 : 1
                blur: root.lifted ? 18 : 2
            }

            Item {
                id: tileFace
                anchors.fill: parent
                anchors.margins: paintedOnce.reach

                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: Theme.surface
                }

                Item {
                    id: stage
                    objectName: "stage"
                    width: parent.width
                    height: parent.width

                    ProductPhoto {
                        id: photo
                        anchors.fill: parent
                        anchors.margins: 1
                        url: root.card.photoUrl ?? ""
                        emoji: root.card.emoji ?? ""
                        radius: 15
                        bottomCorners: false
                        emojiSize: 40
                        mini: false
                        transitionTag: "photo-" + (root.card.id ?? 0)
                        slug: root.slug
                    }

                    Rectangle {
                        id: discountBadge
                        objectName: "discountBadge"
                        x: 10
                        y: 10
                        visible: root.discountLabel !== ""
                        width: discountText.implicitWidth + 14
                        height: discountText.implicitHeight + 8
                        radius: 6
                        color: "#F43F5E"
                        ShopText {
                            id: discountText
                            anchors.centerIn: parent
                            text: root.discountLabel
                            textFormat: Text.PlainText
                            color: "white"
                            font: Theme.font(11, Font.ExtraBold)
                        }
                    }

                    Rectangle {
                        objectName: "watchBadge"
                        x: 10
                        y: discountBadge.visible ? discountBadge.y + discountBadge.height + 6 : 10
                        visible: root.watchLabel !== ""
                        width: Math.min(watchText.implicitWidth + 14, parent.width - 56)
                        height: watchText.implicitHeight + 8
                        radius: 6
                        color: Theme.success
                        ShopText {
                            id: watchText
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 14)
                            text: root.watchLabel
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font: Theme.font(11, Font.ExtraBold)
                        }
                    }

                    FavoriteButton {
                        id: heart
                        objectName: "favoriteButton"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 8
                        productId: root.card.id ?? 0
                        size: 32
                        backdrop: photo.glassBackdrop
                        onToggled: root.favoriteToggled()
                    }

                    FrameBadge {
                        objectName: "ratingBadge"
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        anchors.margins: 8
                        visible: root.reviewsCount > 0
                        backdrop: photo.glassBackdrop

                        SiteIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "star-solid"
                            size: 12
                            color: "white"
                        }
                        Item { width: 4; height: 1 }
                        ShopText {
                            objectName: "ratingText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: Formatting.rating(root.card.rating ?? 0)
                            textFormat: Text.PlainText
                            color: "white"
                            font: Theme.font(12, Font.Bold)
                        }
                        ShopText {
                            objectName: "reviewsText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: " · " + root.reviewsCount
                            textFormat: Text.PlainText
                            color: Qt.rgba(1, 1, 1, 0.7)
                            font: Theme.font(12, Font.Medium)
                        }
                    }
                }

                Item {
                    id: details
                    anchors.top: stage.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.topMargin: 10
                    height: Tiles.textHeight - 10 - 12

                    ShopText {
                        id: name
                        objectName: "nameText"
                        width: parent.width
                        height: 38
                        text: root.card.name ?? ""
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font: Theme.font(13.5, Font.Medium)
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.round(13.5 * 1.35)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    PriceText {
                        anchors.top: name.bottom
                        anchors.topMargin: 6
                        width: parent.width
                        price: root.card.price ?? 0
                        oldPrice: root.card.oldPrice ?? null
                        size: 17
                    }

                    AddToCartButton {
                        id: cartButton
                        objectName: "cartButton"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        card: root.card
                        compact: true
                        onChooseRequested: root.open()
                        onAddRequested: root.addRequested()
                        onQuantityRequested: value => root.quantityRequested(value)
                    }
                }

                Rectangle {
                    // The card's 1 px border, over the photo's edge.
                    anchors.fill: parent
                    radius: 16
                    color: "transparent"
                    border.width: 1
                    border.color: root.lifted ? Theme.border : Theme.lightBorder
                }
            }
        }
    }
}
