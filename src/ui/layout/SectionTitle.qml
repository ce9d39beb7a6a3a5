pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// A section heading with an optional subtitle; children (as a rule one text
// button) form the action at the end of the row, aligned to its bottom.
Item {
    id: root

    property string title
    property string subtitle
    property real size: 20
    default property alias action: actionSlot.data

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            spacing: 2

            DisplayText {
                Layout.fillWidth: true
                heading: 2
                size: root.size
                text: root.title
                wrapMode: Text.Wrap
            }
            ShopText {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.mutedText
                font: Theme.font(13)
            }
        }
        Item {
            id: actionSlot
            Layout.alignment: Qt.AlignBottom
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
