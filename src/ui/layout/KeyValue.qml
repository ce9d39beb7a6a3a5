pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// A label–value line of a summary; `strong` for the total line.
Item {
    id: root

    property string label
    property string value
    property bool strong: false
    property color valueColor: Theme.ink

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 8

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 12

        ShopText {
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.strong ? Theme.ink : Theme.greyText
            font: Theme.font(14, root.strong ? Font.Bold : Font.Normal)
        }
        DisplayText {
            visible: root.strong
            size: 16
            text: root.value
            color: root.valueColor
            horizontalAlignment: Text.AlignRight
        }
        ShopText {
            visible: !root.strong
            text: root.value
            textFormat: Text.PlainText
            color: root.valueColor
            font: Theme.font(14, Font.DemiBold)
            horizontalAlignment: Text.AlignRight
        }
    }
}
