import QtQuick
import QtTest
import Shop.Ui

// The common views driven through real clicks in a real window.
Item {
    id: root
    width: 800
    height: 700

    Component { id: stepperComponent; QuantityStepper {} }
    Component { id: ratingComponent; RatingLine {} }
    Component { id: errorComponent; ErrorState { width: 500; height: 400 } }
    Component { id: promptComponent; SignInPrompt { width: 500; height: 500; title: "Войдите"; text: "Чтобы видеть заказы" } }
    Component { id: glowComponent; GlowButton { text: "Оформить" } }
    Component { id: emptyComponent; EmptyState { width: 500; emoji: "🛒"; title: "Пусто"; text: "Добавьте товары" } }
    Component {
        id: emptyWithActionComponent
        EmptyState {
            width: 500; emoji: "🛒"; title: "Пусто"; text: "Добавьте товары"
            FilledButton { text: "В каталог" }
        }
    }
    Component { id: choiceComponent; ChoiceCard { width: 400; title: "Курьером"; subtitle: "Завтра"; icon: "truck"; trailingText: "300 ₽" } }
    Component { id: iconComponent; SiteIcon { size: 24 } }
    Component { id: textButtonComponent; TextButton {} }
    Component { id: chipComponent; Chip {} }
    Component { id: filledButtonComponent; FilledButton {} }
    Component { id: outlinedButtonComponent; OutlinedButton {} }
    Component { id: iconButtonComponent; IconButton { iconName: "search"; tooltip: "Поиск" } }
    Component {
        id: columnComponent
        Column1 {
            Rectangle { implicitWidth: 900; height: 120 }
        }
    }
    Component { id: spyComponent; SignalSpy {} }
    Component {
        // A card drawn as a panel inside a pressable, with a button of its own.
        id: pressablePanelComponent
        Pressable {
            id: holder
            property alias panel: panel
            property alias button: button
            width: 300
            Panel {
                id: panel
                width: holder.width
                Column {
                    width: panel.availableWidth
                    spacing: 8
                    Text { width: parent.width; height: 40; text: "Заказ №1" }
                    FilledButton { id: button; text: "Оплатить" }
                }
            }
        }
    }
    Component {
        // A strip of ten 100 px tiles with the rails' controls.
        id: railComponent
        Item {
            property alias view: strip
            property alias controls: controls
            width: 400
            height: 80
            ListView {
                id: strip
                anchors.fill: parent
                orientation: ListView.Horizontal
                spacing: 10
                leftMargin: 16
                rightMargin: 16
                model: 10
                delegate: Rectangle { width: 100; height: 80; color: "#DBEAFE" }
            }
            RailControls {
                id: controls
                view: strip
                stride: 110
            }
        }
    }
    Component {
        id: panelComponent
        Panel {
            property alias child: child
            Rectangle { id: child; implicitWidth: 120; implicitHeight: 50 }
        }
    }
    Component {
        id: badgeComponent
        Item {
            width: 24
            height: 24
            property alias badge: badge
            CountBadge { id: badge }
        }
    }
    Component {
        id: glassSceneComponent
        // Black bars, like text, under a glass on a white ground.
        Rectangle {
            id: scene
            property alias glass: glass
            property bool withBackdrop: false
            width: 200
            height: 100
            color: "white"
            Item {
                id: page
                anchors.fill: parent
                Rectangle { x: 20; y: 30; width: 160; height: 40; color: "black" }
            }
            GlassSurface {
                id: glass
                anchors.fill: parent
                backdrop: scene.withBackdrop ? page : null
                tintOpacity: 0.8
            }
        }
    }
    Component {
        id: blurSceneComponent
        // A black half ending at x = 120, nothing drawn right of it but a
        // 2 px black line at x = 180, and a glass over both that blurs them.
        Item {
            width: 240
            height: 120
            Item {
                id: page
                anchors.fill: parent
                Rectangle { width: 120; height: parent.height; color: "black" }
                Rectangle { x: 180; width: 2; height: parent.height; color: "black" }
            }
            BackdropBlur {
                x: 40
                y: 30
                width: 160
                height: 60
                source: page
                sigma: 8
            }
        }
    }
    Component {
        id: clipComponent
        // A black square clipped to corners of 20 px, over white.
        Rectangle {
            id: scene
            property alias bottomCorners: clip.bottomCorners
            width: 100
            height: 100
            color: "white"
            RoundedClip {
                id: clip
                anchors.fill: parent
                radius: 20
                ground: "white"
                Rectangle { anchors.fill: parent; color: "black" }
            }
        }
    }
    Component {
        id: cullerSceneComponent
        // Ten sections 300 px tall in a 400 px view.
        Flickable {
            id: view
            property alias sections: column
            width: 200
            height: 400
            contentHeight: column.height
            Column {
                id: column
                width: parent.width
                Repeater {
                    model: 10
                    Rectangle { width: 200; height: 300; color: "#3366cc" }
                }
            }
            ViewportCuller {
                view: view
                target: column
                reach: 50
            }
        }
    }

    TestCase {
        name: "CommonViews"
        when: windowShown

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, this, { target: target, signalName: signalName })
        }

        function test_backdrop_blur_softens_an_edge_data() {
            // Red channel along the glass's middle row; the edge is at x = 120
            // and sigma 8: a pixel 1 sigma to the dark side shows about 16 % of
            // the light ground, one far away keeps its own colour. Where the
            // page draws nothing the glass shows the blur over the ground, not
            // the sharp line under it.
            return [
                { tag: "far on the dark side", x: 50, min: 0, max: 0.08 },
                { tag: "one sigma to the dark side", x: 112, min: 0.06, max: 0.35 },
                { tag: "at the edge", x: 120, min: 0.3, max: 0.7 },
                { tag: "one sigma to the light side", x: 128, min: 0.65, max: 0.94 },
                { tag: "far on the light side", x: 150, min: 0.9, max: 1 },
                { tag: "a thin line over no ground", x: 181, min: 0.75, max: 1 },
            ]
        }

        function test_backdrop_blur_softens_an_edge(data) {
            if (!Effects.shadersAvailable)
                skip("the software renderer draws the glass's tint alone")
            const scene = createTemporaryObject(blurSceneComponent, root)
            waitForRendering(scene)
            const red = grabImage(scene).pixel(data.x, 60).r
            verify(red >= data.min && red <= data.max,
                   "red " + red.toFixed(3) + " outside " + data.min + "…" + data.max)
        }

        function test_rounded_clip_data() {
            // Red channel: white where the corner is cut away, black inside.
            return [
                { tag: "top corner cut", bottomCorners: true, x: 2, y: 2, white: true },
                { tag: "bottom corner cut", bottomCorners: true, x: 97, y: 97, white: true },
                { tag: "inside by the rim", bottomCorners: true, x: 50, y: 1, white: false },
                { tag: "inside the corner's curve", bottomCorners: true, x: 10, y: 10, white: false },
                { tag: "top corner cut, top only", bottomCorners: false, x: 97, y: 2, white: true },
                { tag: "bottom corner kept, top only", bottomCorners: false, x: 98, y: 98, white: false },
            ]
        }

        function test_rounded_clip(data) {
            const scene = createTemporaryObject(clipComponent, root, { bottomCorners: data.bottomCorners })
            waitForRendering(scene)
            const red = grabImage(scene).pixel(data.x, data.y).r
            if (data.white)
                verify(red > 0.9, "red " + red.toFixed(3))
            else
                verify(red < 0.1, "red " + red.toFixed(3))
        }

        function test_culler_draws_only_the_sections_near_the_view() {
            const view = createTemporaryObject(cullerSceneComponent, root)
            const shown = () => {
                const out = []
                for (let i = 0; i < view.sections.children.length; ++i) {
                    const child = view.sections.children[i]
                    if (child.height > 0 && child.opacity > 0)
                        out.push(Math.round(child.y / 300))
                }
                return out.join(",")
            }
            // 0..400 plus 50 of reach: sections 0 and 1 (the second starts at 300).
            compare(shown(), "0,1")
            const heightBefore = view.contentHeight
            view.contentY = 1000                   // 950..1450: sections 3 and 4
            compare(shown(), "3,4")
            view.contentY = 1160                   // 1110..1610: the 5th starts at 1500
            compare(shown(), "3,4,5")
            compare(view.contentHeight, heightBefore)  // a culled section keeps its place
            view.contentY = 0
            compare(shown(), "0,1")
        }

        function test_stepper_data() {
            return [
                { tag: "decrease in the middle", value: 3, max: 99, button: "decreaseButton", reported: 2, icon: "minus" },
                { tag: "decrease at 1 removes", value: 1, max: 99, button: "decreaseButton", reported: 0, icon: "trash" },
                { tag: "decrease at 0 is off", value: 0, max: 99, button: "decreaseButton", reported: null, icon: "trash" },
                { tag: "increase", value: 5, max: 99, button: "increaseButton", reported: 6, icon: "minus" },
                { tag: "increase stops at max", value: 99, max: 99, button: "increaseButton", reported: null, icon: "minus" },
                { tag: "increase below a small max", value: 2, max: 3, button: "increaseButton", reported: 3, icon: "minus" },
            ]
        }

        function test_stepper(data) {
            for (const compact of [false, true]) {
                const stepper = createTemporaryObject(stepperComponent, root,
                                                      { value: data.value, max: data.max, compact: compact })
                const spy = spyOn(stepper, "changed")
                const button = findChild(stepper, data.button)
                verify(button)
                compare(findChild(stepper, "decreaseButton").iconName, data.icon)
                compare(button.enabled, data.reported !== null)
                mouseClick(button)
                if (data.reported === null) {
                    compare(spy.count, 0)
                } else {
                    compare(spy.count, 1)
                    compare(spy.signalArguments[0][0], data.reported)
                }
                // The stepper shows what its owner passes, never its own guess.
                compare(stepper.value, data.value)
                compare(findChild(stepper, "valueText").text, String(data.value))
                compare(stepper.height, compact ? 32 : 44)
            }
        }

        function test_stepper_shows_the_owners_new_value() {
            const stepper = createTemporaryObject(stepperComponent, root, { value: 2, max: 10 })
            stepper.changed.connect(v => stepper.value = v)
            mouseClick(findChild(stepper, "increaseButton"))
            compare(stepper.value, 3)
            tryCompare(findChild(stepper, "valueText"), "text", "3")
            mouseClick(findChild(stepper, "decreaseButton"))
            mouseClick(findChild(stepper, "decreaseButton"))
            compare(stepper.value, 1)
            compare(stepper.decreaseIcon, "trash")
        }

        function test_rating_line_data() {
            return [
                { tag: "one decimal", rating: 4.5, count: 12, label: "4,5", count_label: " · 12 отзывов" },
                { tag: "rounded", rating: 4.56, count: 1, label: "4,6", count_label: " · 1 отзыв" },
                { tag: "whole", rating: 5, count: 3, label: "5,0", count_label: " · 3 отзыва" },
                { tag: "teens", rating: 3.04, count: 111, label: "3,0", count_label: " · 111 отзывов" },
                { tag: "twenty-two", rating: 4.95, count: 22, label: "5,0", count_label: " · 22 отзыва" },
            ]
        }

        function test_rating_line(data) {
            const line = createTemporaryObject(ratingComponent, root, { rating: data.rating, count: data.count })
            compare(line.ratingLabel, data.label)
            compare(line.countLabel, data.count_label)
            verify(line.visible)
            verify(line.implicitWidth > 20)
        }

        function test_rating_line_without_reviews_takes_no_space() {
            const line = createTemporaryObject(ratingComponent, root, { rating: 4.8, count: 0 })
            verify(!line.visible)
            compare(line.implicitWidth, 0)
            compare(line.implicitHeight, 0)
        }

        function test_error_state_retry() {
            const view = createTemporaryObject(errorComponent, root, { message: "Нет соединения с сервером" })
            const spy = spyOn(view, "retry")
            compare(view.title, "Не получилось загрузить")
            compare(view.text, "Нет соединения с сервером")
            const button = findChild(view, "retryButton")
            compare(button.text, "Повторить")
            waitForRendering(view)
            mouseClick(button)
            compare(spy.count, 1)
        }

        function test_error_state_busy_retry_waits() {
            const view = createTemporaryObject(errorComponent, root, { message: "Нет связи", busy: true })
            const spy = spyOn(view, "retry")
            const button = findChild(view, "retryButton")
            compare(button.text, "Загружаем…")
            verify(!button.enabled)
            waitForRendering(view)
            mouseClick(button)
            compare(spy.count, 0)
            view.busy = false
            compare(button.text, "Повторить")
            mouseClick(button)
            compare(spy.count, 1)
        }

        function test_sign_in_prompt_routes_data() {
            return [
                { tag: "orders", next: "/orders", login: "/login?next=%2Forders", register: "/register?next=%2Forders" },
                { tag: "with a query", next: "/search?q=чай",
                  login: "/login?next=%2Fsearch%3Fq%3D%D1%87%D0%B0%D0%B9",
                  register: "/register?next=%2Fsearch%3Fq%3D%D1%87%D0%B0%D0%B9" },
            ]
        }

        function test_sign_in_prompt_routes(data) {
            const prompt = createTemporaryObject(promptComponent, root, { next: data.next })
            const spy = spyOn(prompt, "pushRequested")
            waitForRendering(prompt)
            mouseClick(findChild(prompt, "signInButton"))
            mouseClick(findChild(prompt, "registerButton"))
            compare(spy.count, 2)
            compare(spy.signalArguments[0][0], data.login)
            compare(spy.signalArguments[1][0], data.register)
        }

        function test_glow_button_data() {
            return [
                { tag: "enabled", enabled: true, busy: false, clicks: 1 },
                { tag: "busy ignores presses", enabled: true, busy: true, clicks: 0 },
                { tag: "disabled", enabled: false, busy: false, clicks: 0 },
            ]
        }

        function test_glow_button(data) {
            const button = createTemporaryObject(glowComponent, root, { enabled: data.enabled, busy: data.busy })
            const spy = spyOn(button, "clicked")
            compare(button.active, data.clicks > 0)
            mouseClick(button)
            compare(spy.count, data.clicks)
            button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(spy.count, data.clicks * 2)
        }

        function test_empty_state_action_gap() {
            const plain = createTemporaryObject(emptyComponent, root)
            const withAction = createTemporaryObject(emptyWithActionComponent, root)
            verify(!plain.hasAction)
            verify(withAction.hasAction)
            // The action adds its own height and the 20 px gap before it;
            // without one the card ends right after the text.
            compare(withAction.implicitHeight - plain.implicitHeight, 48 + 20)
        }

        function test_choice_card_reports_taps() {
            const card = createTemporaryObject(choiceComponent, root)
            const spy = spyOn(card, "tapped")
            mouseClick(card)
            compare(spy.count, 1)
            // The card does not select itself; the owner decides.
            verify(!card.selected)
        }

        function test_choice_card_side_views_data() {
            return [
                { tag: "icon", props: { icon: "truck" }, leading: { name: "truck" }, trailing: null },
                { tag: "emoji and price", props: { emoji: "💳", trailingText: "300 ₽" },
                  leading: { text: "💳" }, trailing: { text: "300 ₽" } },
                { tag: "neither", props: {}, leading: null, trailing: null },
            ]
        }

        // The leading and trailing views are made from components declared in
        // the card itself; both slots must really hold them.
        function test_choice_card_side_views(data) {
            const card = createTemporaryObject(choiceComponent, root,
                                               Object.assign({ icon: "", trailingText: "" }, data.props))
            verify(waitForRendering(card))
            const slots = { leading: findChild(card, "leadingSlot"), trailing: findChild(card, "trailingSlot") }
            for (const side of ["leading", "trailing"]) {
                const slot = slots[side]
                const expected = data[side]
                compare(slot.visible, expected !== null, side)
                if (expected === null) {
                    compare(slot.item, null, side)
                    continue
                }
                verify(slot.item, side + " view missing")
                for (const key in expected)
                    compare(slot.item[key], expected[key], side + "." + key)
                verify(slot.width > 0 && slot.height > 0, side + " view has no size")
            }
        }

        function test_button_label_is_not_cut_data() {
            const rows = []
            const kinds = [
                { name: "text button", component: textButtonComponent, text: "Зарегистрироваться" },
                { name: "chip", component: chipComponent, text: "Смартфоны" },
                { name: "filled button", component: filledButtonComponent, text: "Оформить заказ" },
                { name: "outlined button", component: outlinedButtonComponent, text: "Выбрать пункт" },
            ]
            for (const kind of kinds)
                for (const icon of ["", "search"])
                    rows.push({ tag: kind.name + (icon ? " with an icon" : ""), component: kind.component,
                                text: kind.text, icon: icon })
            return rows
        }

        // A button nobody sizes is as wide as its icon and whole label.
        function test_button_label_is_not_cut(data) {
            const button = createTemporaryObject(data.component, root, { text: data.text, iconName: data.icon })
            verify(waitForRendering(button))
            const label = findChild(button, "buttonText")
            verify(!label.truncated, "the label is cut")
            compare(label.width, label.implicitWidth)
            const iconWidth = data.icon ? button.contentItem.iconSize + 8 : 0
            verify(button.width >= label.implicitWidth + iconWidth + button.leftPadding + button.rightPadding,
                   "the button is narrower than its content: " + button.width)
        }

        function test_focused_button_takes_enter_and_space_data() {
            const rows = []
            const kinds = [["text button", textButtonComponent], ["filled button", filledButtonComponent],
                           ["outlined button", outlinedButtonComponent], ["icon button", iconButtonComponent]]
            for (const [name, component] of kinds)
                for (const key of [Qt.Key_Return, Qt.Key_Enter, Qt.Key_Space])
                    rows.push({ tag: name + " " + key, component: component, key: key })
            return rows
        }

        // A button that has the keyboard is pressed by Enter as by Space.
        function test_focused_button_takes_enter_and_space(data) {
            const button = createTemporaryObject(data.component, root, { text: "Оформить" })
            const clicks = createTemporaryObject(spyComponent, root, { target: button, signalName: "clicked" })
            button.forceActiveFocus(Qt.TabFocusReason)
            verify(button.activeFocus)
            keyClick(data.key)
            compare(clicks.count, 1)
        }

        function test_site_icon_names_data() {
            return [
                { tag: "outline", name: "cart", known: true },
                { tag: "solid", name: "heart-solid", known: true },
                { tag: "unknown", name: "rocket-ship", known: false },
                { tag: "empty", name: "", known: false },
            ]
        }

        function test_site_icon_names(data) {
            failOnWarning(/.*/)
            const icon = createTemporaryObject(iconComponent, root, { name: data.name })
            compare(icon.known, data.known)
            compare(icon.implicitWidth, 24)
            waitForRendering(icon)
        }

        function test_count_badge_data() {
            return [
                { tag: "none", count: 0, shown: false, text: "" },
                { tag: "one", count: 1, shown: true, text: "1" },
                { tag: "two digits", count: 99, shown: true, text: "99" },
                { tag: "above 99 in full", count: 150, shown: true, text: "150" },
                { tag: "thousands in full", count: 1200, shown: true, text: "1200" },
            ]
        }

        function test_count_badge(data) {
            const holder = createTemporaryObject(badgeComponent, root)
            holder.badge.count = data.count
            compare(holder.badge.visible, data.shown)
            if (!data.shown)
                return
            const label = findChild(holder.badge, "countText")
            compare(label.text, data.text)
            // The pill grows with the number and keeps it inside.
            verify(holder.badge.width >= label.implicitWidth + 8)
        }

        function test_unfrosted_glass_hides_what_lies_under_it_data() {
            return [
                { tag: "without a backdrop", backdrop: false },
                { tag: "over a page", backdrop: true },
            ]
        }

        function test_unfrosted_glass_hides_what_lies_under_it(data) {
            const scene = createTemporaryObject(glassSceneComponent, root, { withBackdrop: data.backdrop })
            waitForRendering(scene)
            if (scene.glass.frosted)
                skip("frosted glass blurs what lies under it")
            // Over the black bars: nothing of them may show through the tint.
            const pixel = grabImage(scene).pixel(100, 50)
            verify(pixel.r > 0.995 && pixel.g > 0.995 && pixel.b > 0.995,
                   "the bars show through: " + pixel)
        }

        // The panel takes no press of its own: a click anywhere on it taps
        // the pressable that holds it, while its button keeps its clicks.
        function test_panel_in_a_pressable_passes_clicks_data() {
            return [
                { tag: "on the padding", at: "padding", taps: 1, buttonClicks: 0 },
                { tag: "on the text", at: "text", taps: 1, buttonClicks: 0 },
                { tag: "on the button inside", at: "button", taps: 0, buttonClicks: 1 },
            ]
        }

        function test_panel_in_a_pressable_passes_clicks(data) {
            const holder = createTemporaryObject(pressablePanelComponent, root)
            verify(waitForRendering(holder))
            verify(holder.height > 80)
            const taps = spyOn(holder, "tapped")
            const buttonClicks = spyOn(holder.button, "clicked")
            if (data.at === "padding")
                mouseClick(holder, holder.width - 6, holder.height / 2)
            else if (data.at === "text")
                mouseClick(holder.panel, 30, 30)
            else
                mouseClick(holder.button)
            compare(taps.count, data.taps)
            compare(buttonClicks.count, data.buttonClicks)
        }

        function test_panel_in_a_pressable_passes_hover() {
            const holder = createTemporaryObject(pressablePanelComponent, root)
            verify(waitForRendering(holder))
            verify(!holder.hovered)
            mouseMove(holder.panel, 30, 30)
            tryVerify(() => holder.hovered, 1000, "the pressable under the panel sees the pointer")
        }

        // The content lies inside the padding (and the margin outside the
        // card); a single child gives the panel its implicit size.
        function test_panel_lays_out_its_content_data() {
            return [
                { tag: "default padding", padding: 16, margin: 0 },
                { tag: "padding and margin", padding: 12, margin: 6 },
            ]
        }

        function test_panel_lays_out_its_content(data) {
            const panel = createTemporaryObject(panelComponent, root, { padding: data.padding, margin: data.margin })
            const edge = data.padding + data.margin
            compare(panel.implicitWidth, 120 + 2 * edge)
            compare(panel.implicitHeight, 50 + 2 * edge)
            const at = panel.child.mapToItem(panel, 0, 0)
            compare(at.x, edge)
            compare(at.y, edge)
            panel.width = 400
            compare(panel.availableWidth, 400 - 2 * edge)
        }

        // A panel reached with Tab shows its keyboard focus (its owner draws
        // the ring from it).
        function test_panel_takes_keyboard_focus() {
            const panel = createTemporaryObject(panelComponent, root, { activeFocusOnTab: true })
            verify(waitForRendering(panel))
            verify(!panel.visualFocus)
            root.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            tryVerify(() => panel.activeFocus, 1000, "Tab reaches the panel")
            verify(panel.visualFocus)
        }

        // A rail at its beginning shows its first tile at the new side
        // margin when the margin changes; a rail the shopper scrolled stays
        // where it was.
        function test_rail_follows_a_new_side_margin() {
            const rail = createTemporaryObject(railComponent, root)
            verify(waitForRendering(rail))
            const first = () => rail.view.itemAtIndex(0).mapToItem(rail.view, 0, 0).x
            compare(first(), 16)
            rail.view.leftMargin = 80
            tryCompare(rail.view, "atXBeginning", true)
            compare(first(), 80)
            rail.view.leftMargin = 24
            compare(first(), 24)

            rail.controls.page(1)
            tryVerify(() => !rail.view.atXBeginning && !rail.view.moving)
            wait(400) // the glide ends
            const scrolledTo = rail.view.contentX
            rail.view.leftMargin = 32
            compare(rail.view.contentX, scrolledTo)
        }

        function test_column1_data() {
            return [
                { tag: "wide", width: 1000, childWidth: 720, childX: 140 },
                { tag: "narrow", width: 480, childWidth: 480, childX: 0 },
            ]
        }

        function test_column1(data) {
            const column = createTemporaryObject(columnComponent, root, { width: data.width })
            compare(column.child.width, data.childWidth)
            compare(column.child.x, data.childX)
            compare(column.child.y, 0)
            compare(column.implicitHeight, 120)
        }
    }
}
