import QtQuick
import QtTest
import Shop.Test
import Shop.Ui
import Shop.ProductViews

// Renders the product views, glass, logo, studio frames, motion and effects at
// a narrow (480 px) and a wide (1280 px) width and saves PNGs into the build
// tree for review; checks that each page really drew its key parts.
Item {
    id: root
    width: 1280
    height: 1500

    readonly property var cards: [
        { id: 1, slug: "kettle-glass", name: "Чайник стеклянный с подсветкой, 1,7 л", emoji: "🫖", price: 2490,
          oldPrice: 2990, discount: 17, rating: 4.56, reviewsCount: 12, variantId: 11, variantsCount: 1, purchasable: true },
        { id: 2, slug: "headphones-pro", name: "Наушники беспроводные с шумоподавлением", emoji: "🎧", price: 12990,
          oldPrice: null, discount: null, rating: 4.9, reviewsCount: 214, variantId: 21, variantsCount: 3, purchasable: true },
        { id: 3, slug: "sneakers-run", name: "Кроссовки беговые", emoji: "👟", price: 6490, oldPrice: 7990,
          discount: 19, rating: 0, reviewsCount: 0, variantId: 31, variantsCount: 1, purchasable: true },
        { id: 4, slug: "lamp-desk", name: "Лампа настольная", emoji: "💡", price: 1890, oldPrice: null,
          discount: 0, rating: 4.2, reviewsCount: 5, variantId: 41, variantsCount: 1, purchasable: false },
        { id: 5, slug: "backpack-city", name: "Рюкзак городской 20 л, водоотталкивающий", emoji: "🎒", price: 3290,
          oldPrice: 3990, discount: 18, rating: 4.7, reviewsCount: 48, variantId: 51, variantsCount: 1, purchasable: true },
        { id: 6, slug: "coffee-beans", name: "Кофе в зёрнах, 1 кг", emoji: "☕", price: 1490, oldPrice: null,
          discount: null, rating: 4.8, reviewsCount: 1532, variantId: null, variantsCount: 1, purchasable: true },
        { id: 7, slug: "watch-smart", name: "Умные часы", emoji: "⌚", price: 8990, oldPrice: 10990, discount: 18,
          rating: 4.4, reviewsCount: 77, variantId: 71, variantsCount: 1, purchasable: true },
        { id: 8, slug: "plant-monstera", name: "Монстера в горшке", emoji: "🪴", price: 2190, oldPrice: null,
          discount: null, rating: 5, reviewsCount: 3, variantId: 81, variantsCount: 1, purchasable: true },
    ]

    Component {
        id: catalogPage
        Rectangle {
            id: page
            height: 1500
            color: Theme.background

            Flickable {
                id: scroller
                anchors.fill: parent
                topMargin: bar.height
                contentHeight: column.height
                Column {
                    id: column
                    width: scroller.width
                    spacing: 24
                    Item { width: 1; height: 4 }
                    ProductRail {
                        width: parent.width
                        title: "Хиты недели"
                        subtitle: "Что покупают чаще всего"
                        cards: root.cards
                        quantities: ({ "51": 2 })
                        favoriteIds: [2, 5]
                    }
                    SectionTitle {
                        x: 16
                        width: parent.width - 32
                        title: "Все товары"
                    }
                    ProductGrid {
                        objectName: "grid"
                        x: 16
                        width: parent.width - 32
                        height: 2 * cellHeight
                        interactive: false
                        windowWidth: page.width
                        cards: root.cards
                        quantities: ({ "51": 2, "11": 99 })
                        favoriteIds: [1]
                    }
                }
            }

            GlassSliverBar {
                id: bar
                objectName: "bar"
                anchors.left: parent.left
                anchors.right: parent.right
                toolbarHeight: 64
                backdrop: scroller
                titleContent: ExpandingSearch {
                    width: parent.width
                    hint: "Поиск товаров"
                    title: ShopLogo { name: "Магазин" }
                    actions: IconButton { iconName: "bell"; tooltip: "Уведомления" }
                }
            }
        }
    }

    Component {
        id: effectsPage
        Rectangle {
            id: page
            height: 1100
            color: Theme.background
            readonly property bool wide: width >= 900

            Rectangle {
                id: rail
                width: 96
                height: parent.height
                color: Theme.slate
                visible: page.wide
                MeshBackground { anchors.fill: parent; base: Theme.slate }
                Noise { anchors.fill: parent }
                ShopMark { y: 24; anchors.horizontalCenter: parent.horizontalCenter; size: 40; dark: true }
            }

            Column {
                id: body
                x: page.wide ? rail.width + 32 : 16
                y: 0
                width: page.width - x - (page.wide ? 32 : 16)
                spacing: 20

                GlassAppBar {
                    width: parent.width
                    title: "Кабинет"
                    leading: IconButton { iconName: "close"; tooltip: "Закрыть" }
                    actions: IconButton { iconName: "bell"; tooltip: "Уведомления" }
                }

                Rectangle {
                    // A banner with its grain and a bobbing emoji.
                    width: parent.width
                    height: 180
                    radius: 24
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#4F46E5" }
                        GradientStop { position: 1; color: "#5B21B6" }
                    }
                    Noise { anchors.fill: parent }
                    Text {
                        x: 24; y: 28
                        width: parent.width - 180
                        text: "Неделя техники: скидки до 30 %"
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        color: "white"
                        font: Theme.display(26)
                    }
                    Float {
                        anchors.right: parent.right
                        anchors.rightMargin: 28
                        anchors.verticalCenter: parent.verticalCenter
                        width: 96; height: 96
                        Text { text: "🎧"; font.pixelSize: 84; font.family: "Noto Color Emoji" }
                    }
                }

                Row {
                    spacing: 12
                    Repeater {
                        model: ["phones", "audio", "home", "sport", "kids", "beauty"]
                        delegate: Item {
                            id: cell
                            required property string modelData
                            required property int index
                            width: page.wide ? 128 : (body.width - 24) / 3
                            height: 108
                            visible: page.wide || index < 3
                            StudioFrame {
                                anchors.fill: parent
                                radius: 16
                                emoji: ["📱", "🎧", "🛋️", "⚽", "🧸", "💄"][cell.index]
                                accent: Studio.accentFor(cell.modelData)
                                emojiScale: 0.42
                            }
                        }
                    }
                }

                Row {
                    spacing: 12
                    MiniFrame { width: 64; height: 64; emoji: "🫖" }
                    MiniFrame { width: 64; height: 64; emoji: "👟"; url: "file:///nonexistent.png" }
                    Rectangle {
                        width: 180; height: 64; radius: 12; color: "#334155"
                        FrameBadge {
                            anchors.centerIn: parent
                            Text { text: "4,8 · 1532"; color: "white"; font: Theme.font(12, Font.Bold); textFormat: Text.PlainText }
                        }
                    }
                    ShopLogo { anchors.verticalCenter: parent.verticalCenter; name: "Магазин" }
                }

                Skeleton {
                    width: parent.width
                    height: 200
                    Column {
                        width: parent.width
                        spacing: 12
                        Bone { height: 120; radius: 20 }
                        Bone { width: 220; height: 20; radius: 8 }
                        Bone { width: 160; height: 20; radius: 8 }
                    }
                }

                Item { width: 1; height: 100 }
            }

            FloatingIsland {
                objectName: "island"
                anchors.left: body.left
                anchors.right: body.right
                anchors.bottom: parent.bottom
                leftMargin: 0
                rightMargin: 0
                padding: 14
                backdrop: body
                Row {
                    width: parent.width
                    spacing: 16
                    PriceText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 180
                        price: 2490
                        oldPrice: 2990
                        size: 24
                    }
                    AddToCartButton {
                        width: parent.width - 196
                        compact: false
                        card: root.cards[0]
                    }
                }
            }
        }
    }

    TestCase {
        name: "TilesGallery"
        when: windowShown

        function shoot(component, width, name) {
            const page = createTemporaryObject(component, root, { width: width })
            verify(waitForRendering(page, 5000))
            // Let entrances and fades settle before the picture.
            wait(800)
            const image = grabImage(page)
            image.save(TestEnv.screenshotDir + "/" + name + "_" + width + ".png")
            return { page: page, image: image }
        }

        function test_catalog_data() {
            return [{ tag: "480", width: 480, columns: 2 }, { tag: "1280", width: 1280, columns: 5 }]
        }

        function test_catalog(data) {
            const shot = shoot(catalogPage, data.width, "tiles")
            compare(findChild(shot.page, "grid").columns, data.columns)
            // The logo's left face is drawn in the logo blue inside the bar.
            const bar = findChild(shot.page, "bar")
            verify(bar.height === 64)
            let blue = false
            for (let x = 16; x < 60 && !blue; ++x)
                for (let y = 16; y < 48 && !blue; ++y)
                    blue = Qt.colorEqual(shot.image.pixel(x, y), "#1145E5")
            verify(blue, "logo mark")
        }

        function test_effects_data() {
            return [{ tag: "480", width: 480 }, { tag: "1280", width: 1280 }]
        }

        function test_effects(data) {
            const shot = shoot(effectsPage, data.width, "effects")
            // The floating island stays on the page's bottom edge, 12 px above it.
            const island = findChild(shot.page, "island")
            compare(island.y + island.height, shot.page.height)
            compare(island.surface.y + island.surface.height, island.height - 12)
            // On the wide page the side rail is dark slate lit by the blobs.
            if (data.width >= 900) {
                const pixel = shot.image.pixel(48, 600)
                verify(pixel.b > pixel.r, "mesh blue over slate")
            }
        }
    }
}
