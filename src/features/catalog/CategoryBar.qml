pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Features.Catalog

// The head of a listing, above its grid: while the shop does not answer, since
// when the listing is the last seen; the breadcrumbs, the categories around
// the one shown, and the row with the count, the sort menu and the filter
// button.
Column {
    id: root

    property CategoryModel listing: null
    signal filtersRequested()

    spacing: 12
    topPadding: 4
    bottomPadding: 16

    OfflineBanner {
        objectName: "categoryOfflineBanner"
        width: root.width
        seenAt: root.listing?.lastSeenAt ?? new Date(NaN)
    }

    CategoryBreadcrumbs {
        width: root.width
        visible: path.length > 0
        path: root.listing?.breadcrumbs ?? []
    }

    CategorySubcategories {
        width: root.width
        visible: categories.length > 0
        categories: root.listing?.subcategories ?? []
    }

    Row {
        width: root.width
        spacing: 8

        ShopText {
            objectName: "countText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - sortButton.width - filterButton.width - 2 * parent.spacing
            text: root.listing?.countText ?? ""
            textFormat: Text.PlainText
            font: Theme.font(14)
            color: Theme.greyText
            elide: Text.ElideRight
        }

        ListingButton {
            id: sortButton
            objectName: "sortButton"
            text: root.listing?.sortLabel ?? ""
            iconName: "chevron-down"
            iconAfter: true
            toolTip: "Сортировка"
            onTapped: sortMenu.open()

            // The sort options: Up and Down move, Enter or a click chooses,
            // Esc or a click outside closes with nothing chosen.
            Popup {
                id: sortMenu
                objectName: "sortMenu"
                x: sortButton.width - width
                y: sortButton.height + 4
                width: 280
                height: sortList.contentHeight + topPadding + bottomPadding
                margins: 8
                padding: 6
                focus: true
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                background: Rectangle {
                    radius: 14
                    color: Theme.surface
                    border.width: 1
                    border.color: Theme.lightBorder
                }
                onOpened: {
                    const sorts = root.listing?.sorts ?? []
                    let current = 0
                    for (let i = 0; i < sorts.length; ++i) {
                        if (sorts[i].checked)
                            current = i
                    }
                    sortList.currentIndex = current
                    sortList.forceActiveFocus()
                }
                // Back to the button, for the keyboard.
                onClosed: sortButton.forceActiveFocus()

                function choose(key: string) {
                    sortMenu.close()
                    root.listing?.chooseSort(key)
                }

                ListView {
                    id: sortList
                    anchors.fill: parent
                    interactive: false
                    keyNavigationEnabled: true
                    model: root.listing?.sorts ?? []
                    Keys.onReturnPressed: sortMenu.choose(sortList.model[sortList.currentIndex].key)
                    Keys.onEnterPressed: sortMenu.choose(sortList.model[sortList.currentIndex].key)
                    Keys.onSpacePressed: sortMenu.choose(sortList.model[sortList.currentIndex].key)

                    delegate: ItemDelegate {
                        id: option
                        required property var modelData
                        required property int index
                        objectName: "sortItem"
                        width: sortList.width
                        height: 40
                        leftPadding: 12
                        rightPadding: 12
                        hoverEnabled: true
                        Accessible.name: modelData.label
                        Accessible.checked: modelData.checked
                        onHoveredChanged: if (hovered) sortList.currentIndex = index
                        onClicked: sortMenu.choose(modelData.key)
                        background: Rectangle {
                            radius: 10
                            color: option.ListView.isCurrentItem ? Theme.background : "transparent"
                        }
                        contentItem: Item {
                            ShopText {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.rightMargin: 26
                                anchors.verticalCenter: parent.verticalCenter
                                text: option.modelData.label
                                textFormat: Text.PlainText
                                font: Theme.font(14, option.modelData.checked ? Font.DemiBold : Font.Normal)
                                color: Theme.ink
                                elide: Text.ElideRight
                            }
                            SiteIcon {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: option.modelData.checked
                                name: "check"
                                size: 18
                                color: Theme.primary
                            }
                        }
                    }
                }
            }
        }

        ListingButton {
            id: filterButton
            objectName: "filterButton"
            text: root.listing?.filterLabel ?? ""
            iconName: "filter"
            filled: (root.listing?.filterCount ?? 0) > 0
            fillColor: root.listing?.filterColor ?? Theme.primary
            onTapped: root.filtersRequested()
        }
    }
}
