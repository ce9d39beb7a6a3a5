pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router
import Shop.Features.Compare

// The products of the compare list side by side: a column per product (its
// photo, name, "В корзину" and a "×" that takes it out), a row per thing
// compared, the rows where they differ marked, and "Только различия" to keep
// only those. Wider than the window, the table scrolls sideways.
Item {
    id: root

    readonly property real barHeight: 64
    readonly property real inset: WindowMetrics.inset

    CompareModel {
        id: compareModel
    }

    function back() {
        if (Navigation.router.canPop)
            Navigation.router.pop()
        else
            Navigation.router.go(Routes.home())
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "comparePage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content
            width: page.width
            topPadding: root.barHeight + 12
            bottomPadding: 32
            spacing: 16

            BoundLoader {
                width: parent.width
                active: compareModel.isEmpty
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 12, 360) : 0
                sourceComponent: EmptyState {
                    objectName: "compareEmpty"
                    emoji: "⚖️"
                    title: "Сравнивать пока нечего"
                    text: "Нажмите «Сравнить» в меню карточки (правая кнопка мыши) или на странице товара: до четырёх товаров одной категории."
                }
            }

            Item {
                x: root.inset
                width: parent.width - 2 * root.inset
                height: Math.max(subtitle.implicitHeight, differences.implicitHeight)
                visible: !compareModel.isEmpty

                ShopText {
                    id: subtitle
                    objectName: "compareSubtitle"
                    anchors.left: parent.left
                    anchors.right: differences.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: compareModel.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.greyText
                    font: Theme.font(14)
                }
                SwitchField {
                    id: differences
                    objectName: "onlyDifferences"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Только различия"
                    checked: compareModel.onlyDifferences
                    onToggled: compareModel.onlyDifferences = checked
                }
            }

            // Sideways when the columns are wider than the window.
            Flickable {
                id: sideways
                objectName: "compareScroll"
                x: root.inset
                width: parent.width - 2 * root.inset
                height: table.height
                visible: !compareModel.isEmpty
                contentWidth: table.width
                contentHeight: table.height
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

                CompareTable {
                    id: table
                    objectName: "compareTable"
                    model: compareModel
                    narrow: !WindowMetrics.wide
                }
            }
        }
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: page
        titleSpacing: 8

        leading: IconButton {
            iconName: "arrow-left"
            tooltip: "Назад"
            onClicked: root.back()
        }
        titleContent: DisplayText {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            text: "Сравнение"
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        actions: IconButton {
            objectName: "compareNewWindow"
            iconName: "external"
            tooltip: "Открыть в новом окне"
            onClicked: Navigation.router.openInNewWindow(Routes.compare())
        }
    }
}
