pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Features.Checkout

// The sheet in which the shopper finds a pickup point: a city with
// suggestions from the known pickup cities, an address or a name, a search
// that runs on the button or Enter (never while typing), and the list of
// points. Choosing a point emits `picked` and closes the sheet; closing it
// otherwise chooses nothing.
BottomSheet {
    id: root

    // The checkout it belongs to; it hands over the offered points, the
    // starting city and the known cities.
    required property CheckoutModel checkout
    signal picked(var point)

    readonly property PickupSheetModel sheet: PickupSheetModel {}
    readonly property color rose: "#F43F5E"

    implicitHeight: parent ? parent.height * 0.85 : 640
    maxHeightRatio: 0.95

    Component.onCompleted: {
        root.checkout.preparePickupSheet(root.sheet)
        root.open()
    }
    onOpened: queryField.forceActiveFocus()

    function runSearch(task) {
        task.then(result => {
            if (!result.ok)
                Toast.show(list, result.message, ToastTone.Error)
        })
    }
    function choose(point) {
        root.picked(point)
        root.close()
    }

    Item {
        width: root.availableWidth
        height: root.availableHeight
        implicitHeight: 600

        Item {
            id: header
            width: parent.width
            height: 44
            DisplayText {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                text: "Пункт выдачи"
            }
            IconButton {
                objectName: "closePickupSheet"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                tooltip: "Закрыть"
                onClicked: root.close()
            }
        }

        Row {
            id: searchRow
            anchors.top: header.bottom
            anchors.topMargin: 12
            width: parent.width
            spacing: 8
            z: 2

            InputField {
                id: cityField
                objectName: "pickupCityField"
                width: Math.max(120, (searchRow.width - searchButton.width - 16) * 0.4)
                label: "Город"
                Accessible.name: "Город"
                text: root.sheet.city
                onTextChanged: root.sheet.city = text
                onAccepted: root.runSearch(root.sheet.search())
                // Down moves into the suggestions.
                Keys.onDownPressed: {
                    if (suggestions.count > 0)
                        suggestions.itemAt(0).forceActiveFocus()
                }
            }
            InputField {
                id: queryField
                objectName: "pickupQueryField"
                width: searchRow.width - cityField.width - searchButton.width - 16
                label: "Адрес или название"
                Accessible.name: "Адрес или название"
                text: root.sheet.query
                onTextChanged: root.sheet.query = text
                onAccepted: root.runSearch(root.sheet.search())
            }
            IconButton {
                id: searchButton
                objectName: "pickupSearchButton"
                width: 50
                height: 50
                filled: true
                iconName: "search"
                tooltip: "Найти"
                enabled: !root.sheet.searching
                onClicked: root.runSearch(root.sheet.search())
            }
        }

        // The city suggestions, under the city field while it has the focus
        // (or one of them has).
        Rectangle {
            id: suggestionBox
            objectName: "citySuggestions"
            anchors.top: searchRow.bottom
            anchors.topMargin: 4
            x: 0
            z: 3
            width: Math.max(cityField.width, 220)
            height: suggestionColumn.implicitHeight + 8
            radius: 12
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            visible: suggestions.count > 0 && (cityField.field.activeFocus || suggestionColumn.focusInside)

            // Lifts the list off the points under it.
            SoftShadow {
                z: -1
                anchors.fill: parent
                color: "#26111827"
                radius: 12
                blur: 16
                offsetY: 4
            }
            Column {
                id: suggestionColumn
                property bool focusInside: false
                x: 4
                y: 4
                width: parent.width - 8

                Repeater {
                    id: suggestions
                    model: root.sheet.citySuggestions
                    delegate: Rectangle {
                        id: suggestion
                        required property string modelData
                        required property int index
                        width: suggestionColumn.width
                        height: 36
                        radius: 8
                        color: activeFocus || pick.containsMouse ? Theme.paleBlue : "transparent"
                        activeFocusOnTab: false
                        Accessible.role: Accessible.ListItem
                        Accessible.name: modelData
                        onActiveFocusChanged: suggestionColumn.focusInside = activeFocus
                        Keys.onReturnPressed: root.runSearch(root.sheet.pickCity(modelData))
                        Keys.onEnterPressed: root.runSearch(root.sheet.pickCity(modelData))
                        Keys.onSpacePressed: root.runSearch(root.sheet.pickCity(modelData))
                        Keys.onDownPressed: {
                            if (index + 1 < suggestions.count)
                                suggestions.itemAt(index + 1).forceActiveFocus()
                        }
                        Keys.onUpPressed: {
                            if (index > 0)
                                suggestions.itemAt(index - 1).forceActiveFocus()
                            else
                                cityField.forceActiveFocus()
                        }
                        ShopText {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 10
                            text: suggestion.modelData
                            textFormat: Text.PlainText
                            color: Theme.ink
                            font: Theme.font(14)
                        }
                        MouseArea {
                            id: pick
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                root.runSearch(root.sheet.pickCity(suggestion.modelData))
                                queryField.forceActiveFocus()
                            }
                        }
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "pickupList"
            anchors.top: searchRow.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            spacing: 10
            model: root.sheet.points
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: ChoiceCard {
                required property var modelData
                width: list.width
                icon: modelData.icon
                iconColor: modelData.favorite ? root.rose : Theme.primary
                title: modelData.title
                subtitle: modelData.subtitle
                onTapped: root.choose(modelData.point)
            }
        }
        EmptyState {
            objectName: "pickupEmpty"
            anchors.top: searchRow.bottom
            anchors.topMargin: 24
            width: parent.width
            visible: root.sheet.isEmpty
            emoji: "📍"
            title: "Точек не найдено"
            text: "Попробуйте другой город или адрес."
        }
    }
}
