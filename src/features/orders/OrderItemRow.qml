pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui
import Shop.ProductViews
import Shop.Router

// One ordered line: its photo (opening the product when it has a page), the
// name, variant, price and quantity, the review link or the note that a
// review was sent, and the line's sum.
Item {
    id: root

    // {name, line, sum, photoUrl, emoji, slug, productId, review}
    required property var item
    signal reviewRequested()

    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Pressable {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            Layout.alignment: Qt.AlignTop
            pressedScale: 0.97
            focusRadius: 12
            tappable: root.item.slug !== ""
            toolTip: tappable ? "Открыть товар" : ""
            Accessible.name: root.item.name
            onTapped: Navigation.router.push(Routes.product(root.item.slug))

            ProductPhoto {
                width: 52
                height: 52
                mini: true
                radius: 12
                emojiSize: 26
                url: root.item.photoUrl
                emoji: root.item.emoji
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            ShopText {
                Layout.fillWidth: true
                text: root.item.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.ink
                font: Theme.font(14, Font.DemiBold)
            }
            ShopText {
                Layout.fillWidth: true
                text: root.item.line
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.mutedText
                font: Theme.font(13)
            }
            TextButton {
                objectName: "reviewLink"
                visible: root.item.review === "open"
                Layout.leftMargin: -10
                text: "Оставить отзыв"
                iconName: "star"
                onClicked: root.reviewRequested()
            }
            ShopText {
                objectName: "reviewSent"
                visible: root.item.review === "sent"
                text: "Отзыв отправлен"
                textFormat: Text.PlainText
                color: Theme.success
                font: Theme.font(13, Font.DemiBold)
            }
        }

        ShopText {
            Layout.alignment: Qt.AlignTop
            text: root.item.sum
            textFormat: Text.PlainText
            color: Theme.ink
            font: Theme.font(14, Font.Bold)
        }
    }
}
