pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// One saved address or recipient: its icon, the heading in semi-bold, the
// detail in small grey type, the default mark, and the bin. Delete on the
// focused card asks for the deletion as the bin does.
Panel {
    id: root

    property string icon
    property string heading
    property string detail
    property bool isDefault: false
    property string removeLabel: "Удалить"
    signal removeRequested()

    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: heading + (detail !== "" ? ", " + detail : "")
    Keys.onDeletePressed: root.removeRequested()
    // The row and the focus ring share the content: the card's height is the row's.
    contentHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        SiteIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            name: root.icon
            size: 22
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            ShopText {
                objectName: "cardHeading"
                Layout.fillWidth: true
                text: root.heading
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
                font: Theme.font(15, Font.DemiBold)
            }
            ShopText {
                Layout.fillWidth: true
                visible: root.detail !== ""
                text: root.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.greyText
                font: Theme.font(13)
            }
            Tag {
                Layout.topMargin: 4
                visible: root.isDefault
                label: "Основной"
                tone: TagTone.Brand
            }
        }
        IconButton {
            objectName: "removeButton"
            Layout.alignment: Qt.AlignVCenter
            iconName: "trash"
            iconColor: Theme.greyText
            tooltip: root.removeLabel
            onClicked: root.removeRequested()
        }
    }

    FocusRing {
        anchors.fill: parent
        cornerRadius: 16
        visible: root.visualFocus
    }
}
