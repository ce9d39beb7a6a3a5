pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.ProductViews
import Shop.Router
import Shop.Features.Search

// The shop's answer as one scrolling column: the correction panel, the
// matching categories, the count, and the product tiles (made as they scroll
// into view) or the "nothing found" state.
//
// The part above the tiles lies in the grid's content above its first row,
// in the room its top margin makes, rather than in the view's header: Qt 6.4
// cannot create a header or footer component declared in a bound file.
ProductGrid {
    id: grid
    objectName: "searchResults"

    required property SearchModel search
    // Room above the content, under the top bar.
    property real topInset: 0

    cards: search.results
    topMargin: topInset + 12 + head.height
    bottomMargin: search.nothingFound ? nothing.height + 24 : 24
    flickableDirection: Flickable.VerticalFlick
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    // Scrolls to the top of the column, the part above the tiles included.
    function toTop() {
        grid.contentY = grid.originY - grid.topMargin
    }
    // A new answer starts at the top, and the part above the tiles changes
    // its height with the answer (a correction, categories): the view moves
    // once the layout has settled.
    Timer {
        id: settle
        interval: 0
        onTriggered: grid.toTop()
    }
    Connections {
        target: grid.search
        function onQueryChanged() { settle.restart() }
        function onStateChanged() { settle.restart() }
    }

    Column {
        id: head
        // A view's own children stay outside its content: this one scrolls.
        parent: grid.contentItem
        y: grid.originY - height
        width: grid.width
        spacing: 12
        bottomPadding: 16
        onHeightChanged: settle.restart()

        Panel {
            objectName: "correctionPanel"
            width: parent.width
            visible: grid.search.correctionText !== ""
            padding: 12

            Flow {
                width: parent.width
                spacing: 4

                ShopText {
                    objectName: "correctionText"
                    width: Math.min(implicitWidth, parent.width)
                    height: Math.max(implicitHeight, asTyped.height)
                    verticalAlignment: Text.AlignVCenter
                    text: grid.search.correctionText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.greyText
                    font: Theme.font(14)
                }
                TextButton {
                    id: asTyped
                    objectName: "searchAsTypedButton"
                    text: "Искать как набрано"
                    onClicked: grid.search.searchAsTyped()
                }
            }
        }

        ListView {
            objectName: "categoryChips"
            width: parent.width
            height: 36
            visible: count > 0
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: grid.search.categories
            delegate: Chip {
                required property var modelData
                iconName: "grid"
                text: modelData.name
                onClicked: Navigation.router.push(Routes.category(modelData.slug))
            }
        }

        ShopText {
            objectName: "countText"
            text: grid.search.countText
            textFormat: Text.PlainText
            color: Theme.greyText
            font: Theme.font(14)
        }
    }

    EmptyState {
        id: nothing
        objectName: "nothingFound"
        parent: grid.contentItem
        y: grid.originY
        width: grid.width
        height: Math.max(implicitHeight, grid.height - grid.topMargin - 24)
        visible: grid.search.nothingFound
        emoji: "🤷"
        title: "Ничего не нашлось"
        text: "Попробуйте другое слово или посмотрите разделы каталога."
    }
}
