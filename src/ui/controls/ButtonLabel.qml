pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// An optional icon followed by the text, centred in a button.
Item {
    id: root

    property string text
    property string iconName
    property real iconSize: 18
    property color color: Theme.ink
    property font font: Theme.font(15, Font.DemiBold)

    readonly property bool hasIcon: iconName !== ""
    readonly property bool hasText: text !== ""

    // The natural width, from the icon and the text's own width: the row's
    // width cannot serve, since the text in it is cut to the button's width,
    // which the button takes from this.
    implicitWidth: (hasIcon ? iconSize : 0) + (hasIcon && hasText ? row.spacing : 0)
                   + (hasText ? label.implicitWidth : 0)
    implicitHeight: Math.max(label.implicitHeight, hasIcon ? iconSize : 0)

    Row {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        spacing: 8

        SiteIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hasIcon
            name: root.iconName
            size: root.iconSize
            color: root.color
        }
        Text {
            id: label
            objectName: "buttonText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - (root.hasIcon ? root.iconSize + row.spacing : 0)))
            visible: root.hasText
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: root.color
            font: root.font
        }
    }
}
