pragma ComponentBehavior: Bound
import QtQuick
import Shop.Providers
import Shop.Router
import Shop.Ui

// "Сравнить" of a product's view (a tile's menu, the product page): puts the
// product in the compare list or takes it out, and says so in a toast near
// `context`, whose "Сравнить" opens the compare page. A product of another
// category than the list's asks first whether to start a new comparison
// with it; a fifth one is refused with the reason.
Item {
    id: root

    // Where the toasts and the question appear.
    required property Item context
    property string slug: ""
    readonly property bool compared: App.compare.slugs.length >= 0 && App.compare.hasSlug(root.slug)

    function toggle() {
        root.run(false)
    }

    function run(startAnew: bool) {
        const slug = root.slug
        App.compare.toggle(slug, startAnew).then(answer => {
            // Nothing to say once the view has gone.
            if (!root.context || !root.context.visible)
                return
            if (answer.outcome === "otherCategory") {
                ask.text = answer.message
                ask.open()
            } else if (answer.outcome === "added") {
                Toast.show(root.context, answer.message, ToastTone.Success, "Сравнить",
                           () => Navigation.router.push(Routes.compare()))
            } else if (answer.message !== "") {
                Toast.show(root.context, answer.message, answer.ok ? ToastTone.Success : ToastTone.Error)
            }
        })
    }

    DialogFrame {
        id: ask
        objectName: "compareAsk"
        property alias text: question.text
        title: "Начать новое сравнение?"
        rejectText: "Отмена"
        acceptText: "Начать заново"
        onAccepted: root.run(true)

        ShopText {
            id: question
            objectName: "compareQuestion"
            width: parent ? parent.width : 0
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.greyText
            font: Theme.font(14)
        }
    }
}
