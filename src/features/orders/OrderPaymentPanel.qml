pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// How the order is paid and whether it is: "Оплатить" opens the payment page
// in the browser, "Изменить способ оплаты" offers the shop's methods.
Panel {
    id: root

    property string method
    property string paymentStatus
    property color statusColor: Theme.greyText
    property bool canPay: false
    property bool canChange: false
    property bool paying: false
    signal payRequested()
    signal changeRequested()

    ColumnLayout {
        width: parent.width
        spacing: 12

        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(methodText.implicitHeight, statusText.implicitHeight)

            ShopText {
                id: methodText
                anchors.left: parent.left
                anchors.right: statusText.left
                anchors.rightMargin: 12
                text: root.method
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
                font: Theme.font(15, Font.Bold)
            }
            ShopText {
                id: statusText
                objectName: "paymentStatus"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: 1
                text: root.paymentStatus
                textFormat: Text.PlainText
                color: root.statusColor
                font: Theme.font(14, Font.DemiBold)
            }
        }
        GlowButton {
            objectName: "payButton"
            Layout.fillWidth: true
            visible: root.canPay
            text: "Оплатить"
            busy: root.paying
            onClicked: root.payRequested()
        }
        OutlinedButton {
            objectName: "changePaymentButton"
            Layout.fillWidth: true
            visible: root.canChange
            text: "Изменить способ оплаты"
            onClicked: root.changeRequested()
        }
    }
}
