pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Features.Catalog

// The listing's filters in a bottom sheet 80 % of the window high: the price
// range, three switches, the minimum rating, the brands and the page's
// attributes. Every choice changes a working copy; "Показать товары" closes
// the sheet and hands the new query to `applied`. Closed any other way (the
// cross, Esc, a click outside, a pull downwards) it changes nothing.
BottomSheet {
    id: sheet
    objectName: "filterSheet"

    signal applied(var query)

    // When made with a page (a categoryPage) and the listing's query, the
    // sheet opens on them at once.
    property var page: null
    property var startQuery: null
    Component.onCompleted: if (page) openWith(page, startQuery)

    // Opens on `pageValue` (a categoryPage) with the listing's query.
    function openWith(pageValue, queryValue) {
        filter.open(pageValue, queryValue)
        fromField.text = filter.initialFrom
        toField.text = filter.initialTo
        body.contentY = 0
        sheet.open()
    }
    function apply() {
        const query = filter.result(fromField.text, toField.text)
        sheet.close()
        sheet.applied(query)
    }

    FilterModel {
        id: filter
    }

    height: parent ? parent.height * 0.8 : 560
    padding: 0
    topPadding: 0

    FocusScope {
        anchors.fill: parent
        Item {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            height: 64

            DisplayText {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                text: "Фильтры"
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                TextButton {
                    objectName: "resetButton"
                    text: "Сбросить"
                    onClicked: filter.reset()
                }
                IconButton {
                    objectName: "closeButton"
                    iconName: "close"
                    tooltip: "Закрыть"
                    onClicked: sheet.close()
                }
            }
        }

        Flickable {
            id: body
            objectName: "filterBody"
            anchors.top: header.bottom
            anchors.bottom: footer.top
            anchors.left: parent.left
            anchors.right: parent.right
            contentWidth: width
            contentHeight: fields.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: fields
                x: 20
                width: body.width - 40
                spacing: 20
                bottomPadding: 20

                Column {
                    width: parent.width
                    spacing: 10
                    DisplayText { size: 15; text: "Цена, ₽" }
                    Row {
                        width: parent.width
                        spacing: 12
                        InputField {
                            id: fromField
                            objectName: "priceFrom"
                            focus: true
                            width: (parent.width - parent.spacing) / 2
                            placeholderText: filter.fromHint
                            inputMethodHints: Qt.ImhDigitsOnly
                            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,9}/ }
                            Accessible.name: "Цена от"
                            onAccepted: sheet.apply()
                        }
                        InputField {
                            id: toField
                            objectName: "priceTo"
                            width: (parent.width - parent.spacing) / 2
                            placeholderText: filter.toHint
                            inputMethodHints: Qt.ImhDigitsOnly
                            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,9}/ }
                            Accessible.name: "Цена до"
                            onAccepted: sheet.apply()
                        }
                    }
                }

                Column {
                    width: parent.width
                    SwitchField {
                        objectName: "inStockSwitch"
                        width: parent.width
                        text: "Только в наличии"
                        checked: filter.inStock
                        onToggled: filter.inStock = checked
                    }
                    SwitchField {
                        objectName: "onSaleSwitch"
                        width: parent.width
                        text: "Со скидкой"
                        checked: filter.onSale
                        onToggled: filter.onSale = checked
                    }
                    SwitchField {
                        objectName: "hitsSwitch"
                        width: parent.width
                        text: "Хиты продаж"
                        checked: filter.hits
                        onToggled: filter.hits = checked
                    }
                }

                Column {
                    width: parent.width
                    spacing: 10
                    DisplayText { size: 15; text: "Рейтинг" }
                    Row {
                        spacing: 8
                        Repeater {
                            model: [4, 3]
                            delegate: Chip {
                                required property int modelData
                                objectName: "starsChip" + modelData
                                text: "от " + modelData + " ★"
                                selected: filter.stars === modelData
                                onClicked: filter.toggleStars(modelData)
                            }
                        }
                    }
                }

                FilterChips {
                    objectName: "brandChips"
                    width: parent.width
                    visible: filter.brands.length > 0
                    title: "Бренд"
                    options: filter.brands
                    selectedIds: filter.brandIds
                    onToggled: id => filter.toggleBrand(id)
                }

                Repeater {
                    model: filter.facets
                    delegate: FilterChips {
                        required property var modelData
                        objectName: "facetChips"
                        width: fields.width
                        title: modelData.name
                        options: modelData.values
                        nameField: "value"
                        selectedIds: filter.attrIds
                        onToggled: id => filter.toggleAttr(id)
                    }
                }
            }
        }

        Item {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 80
            Rectangle {
                anchors.top: parent.top
                width: parent.width
                height: 1
                color: Theme.lightBorder
            }
            FilledButton {
                objectName: "showButton"
                anchors.fill: parent
                anchors.margins: 16
                text: "Показать товары"
                onClicked: sheet.apply()
            }
        }
    }
}
