pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A coloured pill: optional icon, then the label, in one of the tag tones.
Rectangle {
    id: root

    property string label
    property string icon
    property int tone: TagTone.Neutral

    readonly property color foreground: Brand.tagForeground(tone)

    implicitWidth: row.implicitWidth + 20
    // One line of the label (taller than the icon), whether shown or not: a
    // hidden tag's row lays nothing out, and owners measure the tag to decide.
    implicitHeight: Math.max(14, Theme.lineHeight(12, 1.2)) + 10
    radius: height / 2
    color: Brand.tagBackground(tone)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        SiteIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon !== ""
            name: root.icon
            size: 14
            color: root.foreground
        }
        ShopText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            color: root.foreground
            font: Theme.font(12, Font.DemiBold)
            lineHeightMode: Text.FixedHeight
            lineHeight: Theme.lineHeight(12, 1.2)
        }
    }
}
