pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.ProductViews
import Shop.Router
import Shop.Features.Product

// The information beside (or under) the gallery: categories, name, rating,
// article and brand, the current variant's price and availability, the
// variant chips, on wide windows the cart button, then delivery and pickup.
Column {
    id: root

    required property ProductModel page
    // The cart button sits here on wide windows (else in the floating bar).
    property bool showsCartButton: false
    readonly property var card: page.card

    signal gridRequested()

    spacing: 14

    Flow {
        width: root.width
        spacing: 4
        visible: root.page.categories.length > 0
        Repeater {
            model: root.page.categories
            delegate: TextButton {
                required property var modelData
                text: modelData.name
                textColor: Theme.greyText
                font: Theme.font(13, Font.Medium)
                leftPadding: 6
                rightPadding: 6
                onClicked: Navigation.router.push(Routes.category(modelData.slug))
            }
        }
    }

    DisplayText {
        objectName: "productName"
        width: root.width
        size: 22
        text: root.page.name
        wrapMode: Text.Wrap
    }

    Flow {
        width: root.width
        spacing: 14
        visible: (root.card && root.card.reviewsCount > 0) || root.page.sku !== "" || root.page.brand !== ""
        RatingLine {
            rating: root.card ? root.card.rating : 0
            count: root.card ? root.card.reviewsCount : 0
        }
        ShopText {
            visible: root.page.sku !== ""
            text: "Арт. " + root.page.sku
            textFormat: Text.PlainText
            color: Theme.greyText
            font: Theme.font(12)
        }
        ShopText {
            visible: root.page.brand !== ""
            text: root.page.brand
            textFormat: Text.PlainText
            color: Theme.greyText
            font: Theme.font(12, Font.DemiBold)
        }
    }

    Column {
        width: root.width
        spacing: 4
        PriceText {
            objectName: "productPrice"
            width: root.width
            size: 28
            price: root.page.current ? root.page.current.price : 0
            oldPrice: root.page.current ? root.page.current.oldPrice : null
        }
        ShopText {
            visible: root.page.unitLine !== ""
            text: root.page.unitLine
            textFormat: Text.PlainText
            color: Theme.greyText
            font: Theme.font(13)
        }
    }

    Tag {
        objectName: "availabilityTag"
        label: root.page.availabilityText
        icon: root.page.availabilityIcon
        tone: root.page.availabilityTone
    }

    Repeater {
        model: root.page.axes
        delegate: Column {
            id: axis
            required property var modelData
            width: root.width
            spacing: 8
            DisplayText {
                size: 14
                text: axis.modelData.name
            }
            Flow {
                width: root.width
                spacing: 8
                Repeater {
                    model: axis.modelData.values
                    delegate: Chip {
                        required property var modelData
                        objectName: "variantChip"
                        text: modelData.value
                        selected: modelData.selected
                        Accessible.name: axis.modelData.name + ": " + modelData.value
                        onClicked: root.page.pick(axis.modelData.attributeId, modelData.valueId)
                    }
                }
            }
        }
    }

    // Several sizes and colours at once, in the table of quantities.
    OutlinedButton {
        id: gridButton
        objectName: "gridButton"
        visible: root.page.offersGrid
        width: root.width
        iconName: "table"
        text: "Выбрать несколько"
        onClicked: root.gridRequested()
    }

    AddToCartButton {
        objectName: "infoCartButton"
        visible: root.showsCartButton
        width: root.width
        compact: false
        card: root.card
        variant: root.page.current
    }

    Panel {
        width: root.width
        visible: root.page.deliveryRows.length > 0
        Column {
            width: parent.width
            spacing: 10
            Repeater {
                model: root.page.deliveryRows
                delegate: Item {
                    id: method
                    required property var modelData
                    width: parent.width
                    height: Math.max(methodTitle.implicitHeight, 22)
                    SiteIcon {
                        id: methodIcon
                        anchors.verticalCenter: parent.verticalCenter
                        name: method.modelData.icon
                        size: 18
                        color: Theme.primary
                    }
                    ShopText {
                        id: methodTitle
                        anchors.left: methodIcon.right
                        anchors.leftMargin: 10
                        anchors.right: methodPrice.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: method.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.ink
                        font: Theme.font(14)
                    }
                    ShopText {
                        id: methodPrice
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: method.modelData.price
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font: Theme.font(14, Font.DemiBold)
                    }
                }
            }
            ShopText {
                visible: root.page.freeDeliveryNote !== ""
                text: root.page.freeDeliveryNote
                textFormat: Text.PlainText
                color: Theme.greyText
                font: Theme.font(12)
            }
        }
    }

    Panel {
        width: root.width
        visible: root.page.pickupRows.length > 0
        Column {
            width: parent.width
            spacing: 10
            DisplayText {
                size: 14
                text: "Забрать в магазине"
            }
            Repeater {
                model: root.page.pickupRows
                delegate: Item {
                    id: shop
                    required property var modelData
                    width: parent.width
                    height: Math.max(place.implicitHeight, days.implicitHeight)
                    ShopText {
                        id: place
                        anchors.left: parent.left
                        anchors.right: days.left
                        anchors.rightMargin: 10
                        text: shop.modelData.place
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.ink
                        font: Theme.font(13)
                    }
                    ShopText {
                        id: days
                        anchors.right: parent.right
                        text: shop.modelData.days
                        textFormat: Text.PlainText
                        color: shop.modelData.today ? "#059669" : "#4B5563"
                        font: Theme.font(13, Font.DemiBold)
                    }
                }
            }
        }
    }
}
