import QtQuick
import QtTest
import Shop.Ui
import Shop.ProductViews

// The product views and the motion views driven through real clicks, keys and
// wheel events in a real window.
Item {
    id: root
    width: 1000
    height: 800

    readonly property var kettle: ({
        id: 5, slug: "kettle-glass", name: "Чайник стеклянный с подсветкой, 1,7 л", emoji: "🫖",
        photoUrl: null, price: 2490, oldPrice: 2990, discount: 17, rating: 4.56, reviewsCount: 12,
        isHit: true, variantId: 51, variantsCount: 1, available: 4, purchasable: true, backorderDays: 0
    })

    function card(changes) {
        return Object.assign({}, kettle, changes)
    }

    function manyCards(count) {
        const cards = []
        for (let i = 0; i < count; ++i)
            cards.push(card({ id: 100 + i, slug: "p" + i, variantId: 200 + i }))
        return cards
    }

    Component { id: tileComponent; ProductTile { width: 220 } }
    Component { id: priceComponent; PriceText {} }
    Component { id: pressableComponent; Pressable { width: 200; height: 120; Rectangle { anchors.fill: parent; color: "#DBEAFE" } } }
    Component { id: revealComponent; Reveal { width: 50; height: 50; Rectangle { anchors.fill: parent } } }
    Component { id: searchComponent; ExpandingSearch { width: 480; ShopLogo {} } }
    Component { id: railComponent; ProductRail { width: 700; title: "Хиты" } }
    Component { id: gridComponent; ProductGrid { width: 700; height: 700 } }
    Component { id: studioComponent; StudioFrame { width: 180; height: 180; emoji: "🎧" } }
    Component { id: spyComponent; SignalSpy {} }
    Component {
        id: railPageComponent
        // A rail inside a page that scrolls vertically, as on the home screen.
        Flickable {
            property alias rail: pageRail
            width: 700
            height: 500
            contentWidth: width
            contentHeight: 2000
            flickableDirection: Flickable.VerticalFlick
            ProductRail { id: pageRail; y: 40; width: 700; title: "Хиты" }
        }
    }
    Component {
        id: barSearchComponent
        // The search in a glass bar, as the home page holds it.
        GlassSliverBar {
            width: 700
            toolbarHeight: 64
            titleSpacing: 32
            titleContent: ExpandingSearch {
                anchors.fill: parent
                anchors.rightMargin: 24
                hint: "Поиск товаров"
                title: ShopLogo { anchors.verticalCenter: parent.verticalCenter }
                actions: IconButton {
                    iconName: "bell"
                    tooltip: "Уведомления"
                    CountBadge { count: 3 }
                }
            }
        }
    }

    TestCase {
        name: "Tiles"
        when: windowShown

        // A binding loop is a fault of the view, whatever the test.
        function init() {
            failOnWarning(/Binding loop detected/)
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, this, { target: target, signalName: signalName })
        }

        function settle(item) {
            // Let the press and reveal animations finish.
            wait(Motion.pressMs + 60)
        }

        function test_tileBadges_data() {
            return [
                { tag: "discount and reviews", changes: {}, discount: "−17%", rating: "4,6", reviews: " · 12" },
                { tag: "no discount, no reviews though rated", changes: { discount: 0, reviewsCount: 0, rating: 4.8 },
                  discount: "", rating: null, reviews: null },
                { tag: "discount absent", changes: { discount: null, reviewsCount: 1, rating: 5 },
                  discount: "", rating: "5,0", reviews: " · 1" },
            ]
        }

        function test_tileBadges(data) {
            const tile = createTemporaryObject(tileComponent, root, { card: card(data.changes) })
            verify(waitForRendering(tile))
            const badge = findChild(tile, "discountBadge")
            compare(badge.visible, data.discount !== "")
            if (data.discount !== "")
                compare(badge.children[0].text, data.discount)
            const rating = findChild(tile, "ratingBadge")
            compare(rating.visible, data.rating !== null)
            if (data.rating !== null) {
                compare(findChild(tile, "ratingText").text, data.rating)
                compare(findChild(tile, "reviewsText").text, data.reviews)
            }
            // The square stage and the fixed text part.
            compare(findChild(tile, "stage").height, 220)
            compare(tile.implicitHeight, 220 + Tiles.textHeight)
        }

        function test_tileReportsWhatIsPressed_data() {
            return [
                { tag: "tile body opens the product", changes: {}, quantity: 0, target: "nameText",
                  signal: "openRequested", args: ["kettle-glass"] },
                { tag: "heart toggles, does not open", changes: {}, quantity: 0, target: "favoriteButton",
                  signal: "favoriteToggled", args: [] },
                { tag: "В корзину adds, does not open", changes: {}, quantity: 0, target: "filledButton",
                  signal: "addRequested", args: [] },
                { tag: "Выбрать opens the product", changes: { variantsCount: 3 }, quantity: 0, target: "chooseButton",
                  signal: "openRequested", args: ["kettle-glass"] },
                { tag: "stepper plus asks for one more", changes: {}, quantity: 2, target: "increaseButton",
                  signal: "quantityRequested", args: [3] },
                { tag: "stepper bin at 1 asks for 0", changes: {}, quantity: 1, target: "decreaseButton",
                  signal: "quantityRequested", args: [0] },
            ]
        }

        function test_tileReportsWhatIsPressed(data) {
            const tile = createTemporaryObject(tileComponent, root, { card: card(data.changes), quantity: data.quantity })
            verify(waitForRendering(tile))
            const spies = {}
            for (const name of ["openRequested", "favoriteToggled", "addRequested", "quantityRequested"])
                spies[name] = spyOn(tile, name)
            const target = findChild(tile, data.target)
            verify(target && target.visible, data.target)
            mouseClick(target)
            compare(spies[data.signal].count, 1)
            compare(spies[data.signal].signalArguments[0].length, data.args.length)
            for (let i = 0; i < data.args.length; ++i)
                compare(spies[data.signal].signalArguments[0][i], data.args[i])
            for (const name in spies) {
                if (name !== data.signal)
                    compare(spies[name].count, 0, name)
            }
        }

        function test_cartButtonForms_data() {
            return [
                { tag: "several variants", changes: { variantsCount: 3 }, quantity: 0, shown: "chooseButton", label: "Выбрать", enabled: true },
                { tag: "no default variant", changes: { variantId: null }, quantity: 0, shown: "filledButton", label: "Нет в наличии", enabled: false },
                { tag: "not purchasable", changes: { purchasable: false }, quantity: 0, shown: "filledButton", label: "Нет в наличии", enabled: false },
                { tag: "addable", changes: {}, quantity: 0, shown: "filledButton", label: "В корзину", enabled: true },
                { tag: "in the cart", changes: {}, quantity: 4, shown: "stepper", label: "", enabled: true },
            ]
        }

        function test_cartButtonForms(data) {
            const tile = createTemporaryObject(tileComponent, root, { card: card(data.changes), quantity: data.quantity })
            const button = findChild(tile, "cartButton")
            // Only the form shown is made.
            for (const name of ["chooseButton", "filledButton", "stepper"]) {
                const form = findChild(button, name)
                if (name === data.shown)
                    verify(form && form.visible, name)
                else
                    compare(form, null, name)
            }
            const shown = findChild(button, data.shown)
            compare(shown.enabled, data.enabled)
            if (data.label !== "")
                compare(shown.text, data.label)
            compare(button.height, 36)
        }

        function test_tileStepperStopsAt99() {
            const tile = createTemporaryObject(tileComponent, root, { card: kettle, quantity: 99 })
            verify(waitForRendering(tile))
            const spy = spyOn(tile, "quantityRequested")
            const plus = findChild(tile, "increaseButton")
            verify(!plus.enabled)
            mouseClick(plus)
            compare(spy.count, 0)
            tile.quantity = 98
            verify(plus.enabled)
            mouseClick(plus)
            compare(spy.signalArguments[0][0], 99)
        }

        function test_heartFollowsFavourite() {
            const tile = createTemporaryObject(tileComponent, root, { card: kettle, favorite: false })
            const heart = findChild(tile, "favoriteButton")
            compare(heart.toolTip, "В избранное")
            tile.favorite = true
            tryCompare(findChild(heart, "heartSolid"), "scale", 1)
            tryCompare(findChild(heart, "heartOutline"), "visible", false)
            compare(heart.toolTip, "Убрать из избранного")
        }

        // The heart's tooltip is made while the pointer is over it, shows its
        // text and goes with the pointer.
        function test_heartTooltipFollowsThePointer() {
            const tile = createTemporaryObject(tileComponent, root, { card: kettle })
            verify(waitForRendering(tile))
            const heart = findChild(tile, "favoriteButton")
            const tip = () => findChild(heart, "hintTip")
            compare(tip(), null)
            mouseMove(heart, heart.width / 2, heart.height / 2)
            tryVerify(() => tip() !== null && tip().opened, 2000)
            compare(tip().text, heart.favorite ? "Убрать из избранного" : "В избранное")
            mouseMove(tile, tile.width / 2, tile.height - 4)
            tryVerify(() => tip() === null, 1000)
        }

        function test_pressDipsAndCancelRestores() {
            const pressable = createTemporaryObject(pressableComponent, root, { pressedScale: 0.98 })
            verify(waitForRendering(pressable))
            const body = pressable.children[1]
            const spy = spyOn(pressable, "tapped")
            mousePress(pressable, 100, 60)
            tryCompare(body, "scale", 0.98)
            // Released outside: no tap, and the card comes back.
            mouseMove(pressable, 400, 400)
            mouseRelease(pressable, 400, 400)
            tryCompare(body, "scale", 1)
            compare(spy.count, 0)
            mouseClick(pressable)
            compare(spy.count, 1)

            // Without a tap handler it still dips but reports nothing.
            pressable.tappable = false
            mousePress(pressable)
            tryCompare(body, "scale", 0.98)
            mouseRelease(pressable)
            tryCompare(body, "scale", 1)
            compare(spy.count, 1)
        }

        function test_pressableAnswersTheKeyboard() {
            const pressable = createTemporaryObject(pressableComponent, root)
            const spy = spyOn(pressable, "tapped")
            pressable.forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(spy.count, 2)
        }

        function test_revealStagger() {
            const late = createTemporaryObject(revealComponent, root, { index: 20 })
            const first = createTemporaryObject(revealComponent, root, { index: 0 })
            // The ninth and later items wait 360 ms; the first starts at once.
            tryVerify(() => first.progress > 0, 300)
            compare(late.progress, 0)
            tryCompare(first, "progress", 1, 1000)
            tryCompare(late, "progress", 1, 2000)
            compare(late.children[0].opacity, 1)
        }

        // The typed queries are Latin: QtTest's key clicks can only type ASCII
        // characters (a Cyrillic one aborts the run in QTest::asciiToKey).
        function test_searchSubmits_data() {
            return [
                { tag: "trimmed query", typed: "  tea ", submitted: "tea" },
                { tag: "blank closes quietly", typed: "   ", submitted: null },
            ]
        }

        function test_searchSubmits(data) {
            const search = createTemporaryObject(searchComponent, root)
            verify(waitForRendering(search))
            const spy = spyOn(search, "submit")
            mouseClick(findChild(search, "searchButton"))
            verify(search.open)
            const field = findChild(search, "searchField")
            tryVerify(() => field.activeFocus, 1000)
            for (const ch of data.typed)
                keyClick(ch)
            compare(field.text, data.typed)
            keyClick(Qt.Key_Return)
            compare(spy.count, data.submitted === null ? 0 : 1)
            if (data.submitted !== null)
                compare(spy.signalArguments[0][0], data.submitted)
            verify(!search.open)
            compare(field.text, "")
        }

        function test_searchCancelForgetsText() {
            const search = createTemporaryObject(searchComponent, root)
            verify(waitForRendering(search))
            const spy = spyOn(search, "submit")
            search.openSearch()
            const field = findChild(search, "searchField")
            tryVerify(() => field.activeFocus, 1000)
            keyClick("t")
            keyClick("e")
            compare(field.text, "te")
            tryCompare(findChild(search, "openForm"), "opacity", 1)
            mouseClick(findChild(search, "cancelButton"))
            verify(!search.open)
            verify(!field.activeFocus)
            search.openSearch()
            compare(field.text, "")
            tryVerify(() => field.activeFocus, 1000)
            keyClick(Qt.Key_Escape)
            verify(!search.open)
            compare(spy.count, 0)
        }

        function test_priceLine_data() {
            return [
                { tag: "old above", price: 2490, old: 2990, width: 300, showsOld: true, wraps: false },
                { tag: "old equal", price: 2490, old: 2490, width: 300, showsOld: false, wraps: false },
                { tag: "old below", price: 2490, old: 1990, width: 300, showsOld: false, wraps: false },
                { tag: "no old", price: 2490, old: null, width: 300, showsOld: false, wraps: false },
                { tag: "no room: old under the price", price: 1234567, old: 2345678, width: 120, showsOld: true, wraps: true },
            ]
        }

        function test_priceLine(data) {
            const line = createTemporaryObject(priceComponent, root,
                                               { price: data.price, oldPrice: data.old, width: data.width, size: 17 })
            const price = findChild(line, "priceText")
            const old = findChild(line, "oldPriceText")
            compare(price.text, Formatting.money(data.price))
            compare(old.visible, data.showsOld)
            compare(line.wraps, data.wraps)
            if (data.showsOld) {
                compare(old.text, Formatting.money(data.old))
                verify(old.font.strikeout)
                if (data.wraps) {
                    // Under the price, 8 px apart, and counted in the height.
                    compare(old.y, price.implicitHeight + 8)
                    compare(line.implicitHeight, price.implicitHeight + 8 + old.implicitHeight)
                } else
                    compare(old.y + old.implicitHeight, price.implicitHeight - 2)
            }
        }

        function test_railEmptyTakesNoSpace() {
            const rail = createTemporaryObject(railComponent, root, { cards: [] })
            verify(!rail.visible)
            compare(rail.implicitHeight, 0)
            rail.cards = [kettle]
            verify(rail.visible)
            verify(rail.implicitHeight > Tiles.railHeight)
        }

        function test_railScrollsSideways() {
            const rail = createTemporaryObject(railComponent, root,
                                               { cards: manyCards(12), quantities: { "203": 2 }, favoriteIds: [102] })
            verify(waitForRendering(rail))
            const list = findChild(rail, "railList")
            compare(list.count, 12)
            const start = list.contentX
            // A plain vertical wheel belongs to the page.
            mouseWheel(list, 100, 100, 0, -120)
            wait(50)
            compare(list.contentX, start)
            // Shift with the wheel, or a sideways wheel, scrolls the strip.
            mouseWheel(list, 100, 100, 0, -120, Qt.NoButton, Qt.ShiftModifier)
            tryVerify(() => list.contentX > start, 1000)
            const shifted = list.contentX
            mouseWheel(list, 100, 100, -120, 0)
            tryVerify(() => list.contentX > shifted, 1000)
            // The cart and the favourites reach the right tiles (the four
            // in the strip: tiles are made as they scroll in).
            list.positionViewAtBeginning()
            const tiles = []
            for (let i = 0; i < 4; ++i)
                tiles.push(findChild(rail, "railTile" + i))
            compare(tiles[3].quantity, 2)
            compare(tiles[2].quantity, 0)
            verify(tiles[2].favorite)
            verify(!tiles[3].favorite)
        }

        // The strip's entrance plays for the tiles made with it; tiles
        // scrolled in afterwards are simply there, not waiting their turn.
        function test_railTilesScrolledInAppearAtOnce() {
            const rail = createTemporaryObject(railComponent, root, { cards: manyCards(12) })
            const list = findChild(rail, "railList")
            const first = findChild(rail, "railTile0")
            verify(first.parent.opacity < 1)
            tryCompare(rail, "entered", true, 3000)
            compare(first.parent.opacity, 1)
            compare(findChild(rail, "railTile11"), null)
            list.positionViewAtEnd()
            const last = findChild(rail, "railTile11")
            verify(last)
            compare(last.parent.opacity, 1)
        }

        function test_railVerticalWheelScrollsThePage() {
            const page = createTemporaryObject(railPageComponent, root)
            page.rail.cards = manyCards(12)
            verify(waitForRendering(page))
            const list = findChild(page.rail, "railList")
            const start = list.contentX
            for (let i = 0; i < 4; ++i)
                mouseWheel(list, 200, 100, 0, -120)
            tryVerify(() => page.contentY > 0, 1000)
            compare(list.contentX, start)
            tryVerify(() => !page.moving, 3000)
            page.contentY = 0   // the rail back under the pointer
            // Shift turns the wheel to the rail; the page stays.
            const pageY = page.contentY
            mouseWheel(list, 200, 100, 0, -120, Qt.NoButton, Qt.ShiftModifier)
            tryVerify(() => list.contentX > start, 1000)
            compare(page.contentY, pageY)
        }

        function test_railArrowsShowOnHover() {
            const rail = createTemporaryObject(railComponent, root, { cards: manyCards(12) })
            verify(waitForRendering(rail))
            const list = findChild(rail, "railList")
            const back = findChild(rail, "railBack")
            const forward = findChild(rail, "railForward")
            compare(back.tooltip, "Прокрутить влево")
            compare(forward.tooltip, "Прокрутить вправо")
            compare(back.Accessible.name, "Прокрутить влево")
            compare(forward.Accessible.name, "Прокрутить вправо")
            verify(!forward.visible)
            mouseMove(rail, 300, 150)
            tryVerify(() => forward.visible, 1000)
            verify(!back.visible)   // nothing before the first tile
            const start = list.contentX
            mouseClick(forward)
            tryVerify(() => list.contentX > start + Tiles.railTileWidth, 1000)
            tryVerify(() => back.visible, 1000)
            wait(300)               // the glide ends
            mouseClick(back)
            tryCompare(list, "contentX", start, 1000)
        }

        function test_searchInTheBar() {
            const bar = createTemporaryObject(barSearchComponent, root)
            verify(waitForRendering(bar))
            const field = findChild(bar, "searchField")
            compare(field.Accessible.name, "Поиск товаров")
            mouseClick(findChild(bar, "searchButton"))
            tryVerify(() => field.activeFocus, 1000)
            tryCompare(findChild(bar, "openForm"), "opacity", 1)
            keyClick(Qt.Key_Escape)
            tryCompare(findChild(bar, "closedForm"), "opacity", 1)
        }

        function test_gridColumns_data() {
            return [
                { tag: "narrow window", window: 480, columns: 2 },
                { tag: "tablet", window: 700, columns: 3 },
                { tag: "wide", window: 1000, columns: 4 },
                { tag: "desktop", window: 1280, columns: 5 },
            ]
        }

        function test_gridColumns(data) {
            const cards = []
            for (let i = 0; i < 6; ++i)
                cards.push(card({ id: i + 1, slug: "g" + i }))
            const grid = createTemporaryObject(gridComponent, root, { cards: cards, windowWidth: data.window })
            verify(waitForRendering(grid))
            compare(grid.columns, data.columns)
            const layout = Tiles.productGrid(data.window)
            compare(grid.cellHeight, layout.tileHeight + 12)
            // Tiles of one row: 12 px apart, flush with both edges.
            const first = grid.itemAtIndex(0).children[0]
            const last = grid.itemAtIndex(data.columns - 1).children[0]
            const second = grid.itemAtIndex(1).children[0]
            compare(first.mapToItem(grid, 0, 0).x, 0)
            fuzzyCompare(last.mapToItem(grid, last.width, 0).x, grid.width, 0.01)
            fuzzyCompare(second.mapToItem(grid, 0, 0).x - first.mapToItem(grid, first.width, 0).x, 12, 0.01)
            compare(first.height, layout.tileHeight)
        }

        // The tile under a resting pointer is lifted; tiles passing under it
        // while the grid scrolls (in wheel steps, never "moving") are not,
        // and the one under it is lifted again once the grid keeps still.
        function test_gridLiftsTilesOnlyAtRest() {
            const grid = createTemporaryObject(gridComponent, root, { cards: manyCards(40), windowWidth: 700 })
            verify(waitForRendering(grid))
            const tileAt = (x, y) => {
                const cell = grid.itemAt(x + grid.contentX, y + grid.contentY)
                return cell ? cell.children[0] : null
            }
            mouseMove(grid, 100, 100)
            tryVerify(() => tileAt(100, 100).lifted, 1000)
            let hoveredWhileMoving = 0
            let liftedWhileMoving = 0
            for (let step = 1; step <= 30; ++step) {
                grid.contentY = step * 25
                const moved = Date.now()
                wait(16)
                // A look later than 100 ms after the move (a loaded machine)
                // may rightly find the grid at rest.
                if (Date.now() - moved > 100)
                    continue
                const under = tileAt(100, 100)
                if (under.hovered)
                    ++hoveredWhileMoving
                if (under.lifted)
                    ++liftedWhileMoving
            }
            verify(hoveredWhileMoving > 0, "tiles passed under the pointer")
            compare(liftedWhileMoving, 0)
            tryVerify(() => tileAt(100, 100).lifted, 1000)
        }

        // The photo is decoded at the frame's width once it has one, and at
        // a new width only once the frame keeps it: a width held in passing
        // decodes nothing again.
        function test_photoDecodeFollowsASettledWidth() {
            const frame = createTemporaryObject(studioComponent, root, { url: "qrc:/assets/icons/cart.svg" })
            tryCompare(frame, "photoStatus", Image.Ready, 3000)
            compare(frame.decodeSide, 192)
            const decodes = createTemporaryObject(spyComponent, root, { target: frame, signalName: "decodeSideChanged" })
            frame.width = 300
            wait(50)
            frame.width = 180
            wait(400)
            compare(decodes.count, 0)
            compare(frame.photoStatus, Image.Ready)
            frame.width = 300
            tryCompare(frame, "decodeSide", 320, 1000)
            tryCompare(frame, "photoStatus", Image.Ready, 3000)
        }

        function test_studioFrameFallsBackToEmoji_data() {
            return [
                { tag: "no photo", url: "", status: Image.Null, emoji: true, covered: false },
                { tag: "photo fails", url: "file:///nonexistent/photo.png", status: Image.Error, emoji: true,
                  covered: false },
                { tag: "square photo", url: "qrc:/assets/icons/cart.svg", status: Image.Ready, emoji: false,
                  covered: true },
                // Around a wide photo the stage shows, unless the photo's
                // blurred backdrop fills around it.
                { tag: "wide photo", url: Qt.resolvedUrl("data/wide-photo.svg"), status: Image.Ready, emoji: false,
                  covered: Effects.shadersAvailable },
            ]
        }

        function test_studioFrameFallsBackToEmoji(data) {
            const frame = createTemporaryObject(studioComponent, root, { url: data.url })
            tryCompare(frame, "photoStatus", data.status, 3000)
            const stage = findChild(frame, "studioStage")
            verify(stage)
            // The stage draws the emoji only while no photo shows.
            compare(frame.showsEmoji, data.emoji)
            compare(stage.emoji, data.emoji ? "🎧" : "")
            compare(stage.width, 180)
            // Under a photo that hides it all, the stage draws nothing.
            tryCompare(stage, "covered", data.covered, 1000)
            // An unsized frame lays its emoji out as if 200 wide.
            frame.width = 0
            compare(frame.stageSize, 200)
        }
    }
}
