pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The registration's consent: the box, then "Согласен с условиями и обработкой
// данных", where the two underlined words open the site's terms and privacy
// pages in the browser. The line wraps as needed; a click on the plain words
// ticks the box like a click on the box itself.
Item {
    id: root

    property bool checked: false
    property string termsUrl
    property string privacyUrl
    signal toggled(bool ticked)

    implicitWidth: 320
    implicitHeight: Math.max(box.implicitHeight, words.implicitHeight)

    CheckField {
        id: box
        objectName: "consentBox"
        checked: root.checked
        Accessible.name: "Согласен с условиями и обработкой данных"
        onToggled: root.toggled(box.checked)
    }

    Flow {
        id: words
        anchors.left: box.right
        anchors.right: parent.right

        ShopText {
            text: "Согласен с "
            textFormat: Text.PlainText
            color: Theme.ink
            font: Theme.font(15)
            topPadding: 6
            TapHandler { onTapped: root.toggled(!root.checked) }
        }
        LegalLink {
            text: "условиями"
            address: root.termsUrl
        }
        ShopText {
            text: " и "
            textFormat: Text.PlainText
            color: Theme.ink
            font: Theme.font(15)
            topPadding: 6
            TapHandler { onTapped: root.toggled(!root.checked) }
        }
        LegalLink {
            text: "обработкой данных"
            address: root.privacyUrl
        }
    }
}
