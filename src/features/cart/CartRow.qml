pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui
import Shop.ProductViews
import Shop.Router

// One line of the cart: the photo (opens the product), the name, the variant,
// "Нет в наличии" for a line that cannot be ordered, the stepper and the sum.
// It slides away towards the start to be removed (a drag, or a touchpad's
// horizontal swipe); on a desktop the bin button, Delete while the row has the
// focus and the right-click menu remove it as well.
FocusScope {
    id: row

    // A cartLine.
    required property var line
    required property string sumText
    required property string unitPriceText
    // The swipe's rule (CartModel.swipeRemoves).
    required property var rules

    readonly property int quantity: line.quantity ?? 0
    readonly property int maxQuantity: line.maxQuantity ?? 99
    readonly property bool purchasable: line.purchasable ?? true
    readonly property string variantLabel: line.variantLabel ?? ""
    // How far the row has slid towards the start (0 or less).
    property real offset: 0

    // The stepper's new value; 0 removes the line.
    signal quantityRequested(int value)
    signal removeRequested()

    objectName: "cart-" + (line.variantId ?? 0)
    implicitHeight: card.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: (line.name ?? "") + ", " + quantity + " шт., " + sumText

    Keys.onDeletePressed: row.removeRequested()

    function settle() {
        if (row.rules.swipeRemoves(row.offset, row.width)) {
            away.to = -row.width
            away.start()
        } else {
            back.start()
        }
    }

    NumberAnimation {
        id: back
        target: row
        property: "offset"
        to: 0
        duration: 180
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: away
        target: row
        property: "offset"
        duration: 160
        easing.type: Easing.InCubic
        onFinished: row.removeRequested()
    }

    // Revealed behind the row while it slides: a light red ground with the
    // bin at its end.
    Rectangle {
        anchors.fill: card
        radius: 16
        color: "#FEE2E2"
        visible: row.offset < 0
        SiteIcon {
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            name: "trash"
            size: 22
            color: Theme.error
        }
    }

    Panel {
        id: card
        x: row.offset
        width: row.width
        padding: 12

        RowLayout {
            anchors.fill: parent
            spacing: 14

            Pressable {
                id: photoButton
                objectName: "cartRowPhoto"
                Layout.preferredWidth: 76
                Layout.preferredHeight: 76
                Layout.alignment: Qt.AlignTop
                pressedScale: 0.97
                focusRadius: 12
                toolTip: "Открыть товар"
                Accessible.name: row.line.name ?? ""
                onTapped: Navigation.router.push(Routes.product(row.line.slug ?? ""))

                ProductPhoto {
                    anchors.fill: parent
                    mini: true
                    radius: 12
                    emojiSize: 32
                    url: row.line.photoUrl ?? ""
                    emoji: row.line.emoji ?? ""
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    ShopText {
                        objectName: "cartRowName"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: row.line.name ?? ""
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font: Theme.font(15, Font.DemiBold)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    IconButton {
                        objectName: "cartRowRemove"
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: -6
                        Layout.rightMargin: -6
                        implicitWidth: 32
                        implicitHeight: 32
                        iconName: "trash"
                        iconSize: 17
                        iconColor: Theme.greyText
                        tooltip: "Удалить"
                        onClicked: row.removeRequested()
                    }
                }
                ShopText {
                    Layout.fillWidth: true
                    visible: row.variantLabel !== ""
                    text: row.variantLabel
                    textFormat: Text.PlainText
                    color: Theme.greyText
                    font: Theme.font(13)
                    elide: Text.ElideRight
                }
                ShopText {
                    Layout.fillWidth: true
                    visible: !row.purchasable
                    text: "Нет в наличии"
                    textFormat: Text.PlainText
                    color: Theme.error
                    font: Theme.font(13, Font.DemiBold)
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    spacing: 12

                    // Up/Down or +/− change the quantity while the stepper
                    // has the focus.
                    FocusScope {
                        id: stepperFocus
                        objectName: "cartRowStepper"
                        implicitWidth: stepper.implicitWidth
                        implicitHeight: stepper.implicitHeight
                        Layout.alignment: Qt.AlignVCenter
                        activeFocusOnTab: true
                        Accessible.role: Accessible.SpinBox
                        Accessible.name: "Количество: " + row.quantity

                        Keys.onPressed: event => {
                            const up = event.key === Qt.Key_Up || event.key === Qt.Key_Plus || event.key === Qt.Key_Equal
                            const down = event.key === Qt.Key_Down || event.key === Qt.Key_Minus
                            if (up && stepper.canIncrease) {
                                row.quantityRequested(row.quantity + 1)
                                event.accepted = true
                            } else if (down && stepper.canDecrease) {
                                row.quantityRequested(row.quantity - 1)
                                event.accepted = true
                            } else if (up || down) {
                                event.accepted = true
                            }
                        }

                        QuantityStepper {
                            id: stepper
                            anchors.fill: parent
                            value: row.quantity
                            min: 0
                            max: row.maxQuantity
                            compact: true
                            filled: false
                            onChanged: value => row.quantityRequested(value)
                        }
                        FocusRing {
                            visible: stepperFocus.activeFocus
                            cornerRadius: 10
                        }
                    }

                    Item { Layout.fillWidth: true }

                    ColumnLayout {
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                        spacing: 2
                        DisplayText {
                            objectName: "cartRowSum"
                            Layout.alignment: Qt.AlignRight
                            size: 16
                            text: row.sumText
                        }
                        ShopText {
                            objectName: "cartRowUnitPrice"
                            Layout.alignment: Qt.AlignRight
                            visible: row.unitPriceText !== ""
                            text: row.unitPriceText
                            textFormat: Text.PlainText
                            color: Theme.greyText
                            font: Theme.font(12)
                        }
                    }
                }
            }
        }
    }

    FocusRing {
        anchors.fill: card
        visible: row.activeFocus
        cornerRadius: 16
    }

    // A drag towards the start slides the row; let go past the threshold it
    // goes, otherwise it springs back.
    DragHandler {
        id: drag
        target: null
        yAxis.enabled: false
        onTranslationChanged: if (active) row.offset = Math.min(0, translation.x)
        onActiveChanged: if (!active) row.settle()
    }
    // A touchpad's horizontal swipe moves the row the same way; it settles
    // once the fingers rest.
    WheelHandler {
        target: null
        orientation: Qt.Horizontal
        acceptedDevices: PointerDevice.TouchPad
        onWheel: event => {
            const delta = event.pixelDelta.x !== 0 ? event.pixelDelta.x : event.angleDelta.x / 4
            row.offset = Math.min(0, Math.max(-row.width, row.offset + delta))
            rest.restart()
        }
    }
    Timer {
        id: rest
        interval: 160
        onTriggered: row.settle()
    }

    // The right button opens the row's menu where it was pressed; the left
    // button passes through to the row.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: mouse => menu.popup(mouse.x, mouse.y)
    }
    Menu {
        id: menu
        font: Theme.font(14)
        MenuItem {
            text: "Удалить"
            onTriggered: row.removeRequested()
        }
    }
}
