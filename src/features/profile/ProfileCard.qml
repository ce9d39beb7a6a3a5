pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// The signed-in shopper's card: the avatar with the name's first character,
// the name and e-mail (with a warning while the e-mail is not confirmed), and
// the bonus balance at the right edge.
Panel {
    id: root

    property string name
    property string email
    property bool emailVerified: true
    property string avatarLetter
    property string bonusBalance

    RowLayout {
        width: root.availableWidth
        spacing: 14

        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 56
            implicitHeight: 56
            radius: 28
            color: Theme.paleBlue

            DisplayText {
                objectName: "avatarLetter"
                anchors.centerIn: parent
                size: 24
                color: Theme.primary
                text: root.avatarLetter
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            DisplayText {
                Layout.fillWidth: true
                size: 17
                text: root.name
                elide: Text.ElideRight
            }
            ShopText {
                Layout.fillWidth: true
                text: root.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.greyText
                font: Theme.font(14)
            }
            Tag {
                objectName: "unverifiedTag"
                visible: !root.emailVerified
                Layout.topMargin: 2
                label: "Почта не подтверждена"
                icon: "mail"
                tone: TagTone.Danger
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 0

            DisplayText {
                objectName: "bonusBalance"
                Layout.alignment: Qt.AlignRight
                size: 20
                color: Theme.primary
                text: root.bonusBalance
            }
            ShopText {
                Layout.alignment: Qt.AlignRight
                text: "баллов"
                textFormat: Text.PlainText
                color: Theme.greyText
                font: Theme.font(13)
            }
        }
    }
}
