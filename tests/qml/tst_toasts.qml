import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Shop.Ui

// Toast hosts in a real window: lookup of the nearest host, timing, replacing,
// the action, dismissal and the fallback without a host.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: hostComponent
        ToastHost {
            id: host
            property alias inner: innerHost
            property alias caller: caller
            property alias pageCaller: pageCaller
            property alias popupCaller: popupCaller
            property alias popup: popup
            anchors.fill: parent
            bottomInset: 90

            Item { id: caller; width: 10; height: 10 }
            ToastHost {
                id: innerHost
                width: 300
                height: 300
                Item { id: pageCaller; width: 10; height: 10 }
            }
            Popup {
                id: popup
                width: 200
                height: 100
                Item { id: popupCaller; width: 10; height: 10 }
            }
        }
    }
    Item { id: outside; width: 10; height: 10 }

    TestCase {
        name: "Toasts"
        when: windowShown

        function makeHost(scale) {
            const host = createTemporaryObject(hostComponent, root)
            host.timeScale = scale === undefined ? 1 : scale
            return host
        }

        function test_nearest_host() {
            const host = makeHost()
            compare(Toast.hostOf(host.caller), host)
            compare(Toast.hostOf(host.pageCaller), host.inner)
            compare(Toast.hostOf(outside), null)
            host.popup.open()
            tryCompare(host.popup, "opened", true)
            compare(Toast.hostOf(host.popupCaller), host)
            host.popup.close()
        }

        function test_auto_hide_delay_data() {
            return [
                { tag: "plain", action: false, ms: 3000 },
                { tag: "with an action", action: true, ms: 4000 },
            ]
        }

        function test_auto_hide_delay(data) {
            const host = makeHost()
            Toast.show(host.caller, "Сохранено", ToastTone.Success,
                       data.action ? "Перейти" : "", data.action ? function() {} : undefined)
            verify(host.showing)
            compare(host.current.text, "Сохранено")
            compare(host.current.hasAction, data.action)
            compare(host.pendingHideMs, data.ms)
        }

        function test_hides_by_itself() {
            const host = makeHost(0.02)   // 60 ms instead of 3 s
            Toast.show(host.caller, "Сохранено", ToastTone.Success)
            verify(host.showing)
            tryCompare(host, "showing", false, 1000)
            compare(host.pendingHideMs, 0)
            tryVerify(() => findChild(host, "toastCard") === null, 1000)
        }

        function test_new_toast_replaces_and_restarts() {
            const host = makeHost(0.1)    // 300 ms
            const first = Toast.show(host.caller, "Первый", ToastTone.Success)
            wait(200)
            const second = Toast.show(host.caller, "Второй", ToastTone.Error)
            compare(second, first + 1)
            compare(host.current.id, second)
            compare(host.current.text, "Второй")
            compare(host.current.icon, "warning")
            wait(200)   // 400 ms after the first: it would be gone by now
            verify(host.showing)
            tryCompare(host, "showing", false, 1000)
        }

        function test_action_hides_before_it_runs() {
            const host = makeHost()
            let showingDuringAction = null
            Toast.show(host.caller, "Товар в корзине", ToastTone.Success, "Перейти",
                       function() { showingDuringAction = host.showing })
            waitForRendering(host)
            const action = findChild(host, "toastAction")
            verify(action.visible)
            tryVerify(() => findChild(host, "toastCard").opacity === 1, 1000)
            mouseClick(action)
            compare(showingDuringAction, false)
            verify(!host.showing)
        }

        function test_dismissal_data() {
            return [ { tag: "close button" }, { tag: "escape" }, { tag: "swipe down" } ]
        }

        function test_dismissal(data) {
            const host = makeHost()
            Toast.show(host.caller, "Сохранено", ToastTone.Success)
            tryVerify(() => findChild(host, "toastCard") && findChild(host, "toastCard").opacity === 1, 1000)
            const card = findChild(host, "toastCard")
            if (data.tag === "close button")
                mouseClick(findChild(host, "toastClose"))
            else if (data.tag === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseDrag(card, 40, card.height / 2, 0, 120)
            verify(!host.showing)
        }

        function test_hide_with_nothing_shown_does_nothing() {
            const host = makeHost()
            host.hide()
            verify(!host.showing)
            compare(host.pendingHideMs, 0)
        }

        function test_long_text_is_cut_at_three_lines() {
            const host = makeHost()
            Toast.show(host.caller, "Очень длинное сообщение об ошибке, ".repeat(12), ToastTone.Error)
            const text = findChild(host, "toastText")
            tryVerify(() => text.truncated)
            compare(text.lineCount, 3)
        }

        function test_card_sits_above_the_bottom_inset() {
            const host = makeHost()
            Toast.show(host.caller, "Сохранено", ToastTone.Success)
            const card = findChild(host, "toastCard")
            tryVerify(() => card.opacity === 1, 1000)
            const bottom = card.mapToItem(host, 0, card.height).y
            compare(bottom, host.height - 90 - 12)
            verify(card.width <= 480)
        }

        // Items over the window's content that show `text`. A QML list
        // property is not a JS array here, so it is walked by index.
        function windowItemsWithText(text) {
            const children = root.Window.window.contentItem.children
            let count = 0
            for (let i = 0; i < children.length; ++i) {
                if (children[i].text === text)
                    ++count
            }
            return count
        }

        function test_without_host_falls_back_and_counts() {
            const before = Toast.nextId()
            const id = Toast.show(outside, "Сохранено", ToastTone.Success, "Перейти", function() {})
            compare(id, before)
            compare(Toast.nextId(), before + 1)
            compare(windowItemsWithText("Сохранено"), 1)
            // A second message replaces the first snack bar.
            Toast.show(outside, "Ещё раз", ToastTone.Success)
            compare(windowItemsWithText("Ещё раз"), 1)
            tryVerify(() => windowItemsWithText("Сохранено") === 0)
        }
    }
}
