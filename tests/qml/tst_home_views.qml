import QtQuick
import QtTest
import Shop.Features.Home

// The home screen's own views in a real window: the category strip inside a
// page that scrolls, banners whose text must stay inside the card, and the
// names a screen reader reads for them.
Item {
    id: root
    width: 1000
    height: 800

    function categories(count) {
        const out = []
        for (let i = 0; i < count; ++i)
            out.push({ slug: "c" + i, name: "Раздел " + (i + 1), emoji: "📦", imageUrl: null })
        return out
    }

    function banner(changes) {
        return Object.assign({
            title: "Свежая обжарка каждую неделю, с доставкой до двери",
            subtitle: "Кофе в зёрнах и молотый от 390 ₽, а также чай и сладости к нему",
            badge: "Новинки недели",
            emoji: "☕",
            ctaLabel: "К кофе",
            ctaUrl: "https://shop.example/c/coffee",
            theme: "rose",
            textTone: "light",
            imageUrl: null,
            mobileImageUrl: null
        }, changes)
    }

    Component {
        id: stripPageComponent
        // The strip inside a page that scrolls vertically, as on the home screen.
        Flickable {
            property alias tiles: tiles
            width: 700
            height: 500
            contentWidth: width
            contentHeight: 2000
            flickableDirection: Flickable.VerticalFlick
            HomeCategoryTiles { id: tiles; y: 40; width: 700; inset: 16 }
        }
    }
    Component { id: bannerComponent; BannerCard {} }
    Component { id: tileComponent; CategoryTile { width: 128; height: 108 } }
    Component { id: featuresComponent; HomeFeatures { width: 700 } }

    TestCase {
        name: "HomeViews"
        when: windowShown

        // A binding loop is a fault of the view, whatever the test.
        function init() {
            failOnWarning(/Binding loop detected/)
        }

        function test_stripLeavesTheVerticalWheelToThePage() {
            const page = createTemporaryObject(stripPageComponent, root)
            page.tiles.categories = categories(12)
            verify(waitForRendering(page))
            const strip = findChild(page, "categoryStrip")
            const start = strip.contentX
            for (let i = 0; i < 4; ++i)
                mouseWheel(strip, 200, 50, 0, -120)
            tryVerify(() => page.contentY > 0, 1000)
            compare(strip.contentX, start)
            tryVerify(() => !page.moving, 3000)
            page.contentY = 0   // the strip back under the pointer
            // Sideways, or with Shift, the strip moves and the page stays.
            const pageY = page.contentY
            mouseWheel(strip, 200, 50, -120, 0)
            tryVerify(() => strip.contentX > start, 1000)
            const sideways = strip.contentX
            mouseWheel(strip, 200, 50, 0, -120, Qt.NoButton, Qt.ShiftModifier)
            tryVerify(() => strip.contentX > sideways, 1000)
            compare(page.contentY, pageY)
        }

        function test_stripArrows() {
            const page = createTemporaryObject(stripPageComponent, root)
            page.tiles.categories = categories(12)
            verify(waitForRendering(page))
            const strip = findChild(page, "categoryStrip")
            const forward = findChild(page, "railForward")
            compare(forward.Accessible.name, "Прокрутить вправо")
            compare(findChild(page, "railBack").Accessible.name, "Прокрутить влево")
            mouseMove(strip, 300, 50)
            tryVerify(() => forward.visible, 1000)
            const start = strip.contentX
            mouseClick(forward)
            tryVerify(() => strip.contentX > start + HomeRules.categoryTileWidth, 1000)
        }

        // Every part of the text block shown lies inside the card, whatever
        // the title's length: what does not fit gives way or is cut.
        function test_bannerTextStaysInsideTheCard_data() {
            return [
                { tag: "narrow, 160 tall", width: 448, height: 160, changes: {} },
                { tag: "narrowest window, 160 tall", width: 328, height: 160, changes: {} },
                { tag: "no button", width: 328, height: 160, changes: { ctaLabel: null } },
                { tag: "very long title", width: 328, height: 160,
                  changes: { title: "Очень длинное название баннера, ".repeat(6) } },
                { tag: "compact, 150 tall", width: 448, height: 150, changes: {} },
                { tag: "first, 260 tall", width: 448, height: 260, changes: {} },
            ]
        }

        function test_bannerTextStaysInsideTheCard(data) {
            const card = createTemporaryObject(bannerComponent, root,
                                               { width: data.width, height: data.height, banner: banner(data.changes) })
            verify(waitForRendering(card))
            wait(50)   // the parts are fitted once the texts have laid out
            const block = findChild(card, "bannerText")
            const title = findChild(card, "bannerTitle")
            verify(title.visible)
            verify(title.height > 0)
            for (let i = 0; i < block.children.length; ++i) {
                const part = block.children[i]
                if (!part.visible || part.height === 0)
                    continue
                const top = part.mapToItem(card, 0, 0).y
                verify(top >= 0, "part " + i + " starts " + top + " px above the card")
                verify(top + part.height <= card.height, "part " + i + " ends below the card")
            }
        }

        function test_namesForScreenReaders() {
            const card = createTemporaryObject(bannerComponent, root,
                                               { width: 448, height: 160, banner: banner({}) })
            compare(card.Accessible.name, "Свежая обжарка каждую неделю, с доставкой до двери")
            compare(card.Accessible.role, Accessible.Button)
            const tile = createTemporaryObject(tileComponent, root, { category: categories(1)[0] })
            compare(tile.Accessible.name, "Раздел 1")
            const features = createTemporaryObject(featuresComponent, root, {
                features: [{ title: "Быстрая доставка", text: "Завтра у двери", icon: "truck" }]
            })
            const feature = findChild(features, "featureCard")
            compare(feature.Accessible.name, "Быстрая доставка")
        }
    }
}
