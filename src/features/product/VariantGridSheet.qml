pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Features.Product

// "Выбрать несколько": the product's variants as a table of quantities, the
// first choice group down, the second across; a cell without a variant, or
// with nothing left to add, is closed. The arrows move between cells, digits
// type a quantity, Backspace takes one off, - and + step it, Enter adds.
// "В корзину" sends every cell with a quantity; when all went in the sheet
// closes (`finished` with the toast's text), otherwise it stays open with a
// line per cell saying what was added and what the shop refused.
BottomSheet {
    id: root

    required property var product
    property string message: ""

    signal finished(string message)

    maxWidth: 760

    Component.onCompleted: open()
    onOpened: table.forceActiveFocus(Qt.TabFocusReason)
    onClosed: root.finished(root.message)

    VariantGridModel {
        id: gridModel
        product: root.product
        onAdded: text => {
            root.message = text
            root.close()
        }
    }

    Flickable {
        id: sheetScroll
        anchors.fill: parent
        implicitHeight: body.implicitHeight
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            width: sheetScroll.width
            spacing: 14

            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, closeButton.height)
                DisplayText {
                    id: title
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    text: "Выбрать несколько"
                }
                IconButton {
                    id: closeButton
                    objectName: "gridClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "close"
                    tooltip: "Закрыть"
                    onClicked: root.close()
                }
            }

            ShopText {
                width: parent.width
                text: "Стрелки — между ячейками, цифры — количество, Enter — в корзину."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.greyText
                font: Theme.font(13)
            }

            // Wider than the sheet on a narrow window: it scrolls sideways.
            Flickable {
                id: tableScroll
                objectName: "gridScroll"
                width: parent.width
                height: table.height
                contentWidth: table.width
                contentHeight: table.height
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

                VariantGridTable {
                    id: table
                    objectName: "variantGrid"
                    model: gridModel
                    onCellShown: (x, w) => {
                        // The cell with the keys stays in sight.
                        if (x < tableScroll.contentX)
                            tableScroll.contentX = x
                        else if (x + w > tableScroll.contentX + tableScroll.width)
                            tableScroll.contentX = x + w - tableScroll.width
                    }
                    onSubmitted: gridModel.addAll()
                }
            }

            Column {
                objectName: "gridReport"
                width: parent.width
                spacing: 4
                visible: gridModel.report.length > 0
                AlertText {
                    width: parent.width
                    text: gridModel.reportTitle
                }
                Repeater {
                    model: gridModel.report
                    delegate: ShopText {
                        required property var modelData
                        width: parent ? parent.width : 0
                        text: modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: modelData.added ? Theme.success : Theme.error
                        font: Theme.font(13, Font.Medium)
                    }
                }
            }

            GlowButton {
                objectName: "gridAddButton"
                width: parent.width
                text: gridModel.addLabel
                enabled: gridModel.totalUnits > 0
                busy: gridModel.busy
                onClicked: gridModel.addAll()
            }
        }
    }
}
