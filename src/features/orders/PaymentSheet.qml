pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// "Способ оплаты": the shop's payment methods as choice cards, the order's
// own one selected. A click (or Enter) on a card closes the sheet with that
// method's code; Esc or a click outside closes it with none.
BottomSheet {
    id: root

    // {code, title, subtitle, leading, selected}
    property var methods: []
    signal chosen(string code)

    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    onOpened: cards.itemAt(0)?.forceActiveFocus()

    Flickable {
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                DisplayText {
                    Layout.fillWidth: true
                    size: 20
                    text: "Способ оплаты"
                }
                IconButton {
                    iconName: "close"
                    tooltip: "Закрыть"
                    onClicked: root.close()
                }
            }
            Repeater {
                id: cards
                model: root.methods
                ChoiceCard {
                    required property var modelData
                    Layout.fillWidth: true
                    selected: modelData.selected
                    emoji: modelData.leading
                    title: modelData.title
                    subtitle: modelData.subtitle
                    onTapped: {
                        root.chosen(modelData.code)
                        root.close()
                    }
                }
            }
        }
    }
}
