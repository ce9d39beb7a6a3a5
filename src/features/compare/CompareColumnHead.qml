pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews
import Shop.Router

// The head of one product's column: its photo and name (a click opens the
// product), a "×" that takes it out of the list, and its cart button.
// While the product loads it shows a shimmer; a failed load, "Повторить".
Item {
    id: root

    required property var column
    readonly property bool loaded: column.card !== undefined

    signal removeRequested()
    signal retryRequested()

    implicitHeight: body.implicitHeight + 12

    Column {
        id: body
        x: 6
        width: root.width - 12
        spacing: 8

        Item {
            width: parent.width
            height: width * 0.75

            ProductPhoto {
                anchors.fill: parent
                visible: root.loaded
                url: root.loaded ? (root.column.card.photoUrl ?? "") : ""
                emoji: root.loaded ? (root.column.card.emoji ?? "") : ""
                radius: 14
                emojiSize: 36
                slug: root.column.slug
            }
            Bone {
                anchors.fill: parent
                visible: root.column.loading
                radius: 14
            }
            IconButton {
                objectName: "compareRemove"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                iconName: "close"
                tooltip: "Убрать из сравнения"
                onClicked: root.removeRequested()
            }
        }

        ShopText {
            objectName: "compareName"
            width: parent.width
            height: 38
            text: root.column.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: nameArea.containsMouse ? Theme.primary : Theme.ink
            font: Theme.font(14, Font.DemiBold)
            MouseArea {
                id: nameArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: Navigation.router.push(Routes.product(root.column.slug))
            }
        }

        ShopText {
            visible: root.column.error !== ""
            width: parent.width
            text: root.column.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.error
            font: Theme.font(12)
        }
        OutlinedButton {
            visible: root.column.error !== ""
            text: "Повторить"
            onClicked: root.retryRequested()
        }

        AddToCartButton {
            objectName: "compareCartButton"
            visible: root.loaded
            width: parent.width
            compact: true
            card: root.loaded ? root.column.card : null
            variant: root.loaded ? root.column.variant : null
        }
    }
}
