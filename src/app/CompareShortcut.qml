pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.App

// The way to the compare page from the shell, shown while the compare list
// holds products: its icon with the count and the label "Сравнение". On the
// dark rail of wide windows it sits under the five tabs (`dark`); on narrow
// ones it floats as a small glass pill above the bar's right end. It is no
// sixth tab: the page opens over the shell, like a product's.
Rectangle {
    id: root

    property int count: 0
    property bool dark: false
    signal activated()

    readonly property color tint: dark ? "#94A3B8" : Theme.ink

    visible: count > 0
    implicitWidth: dark ? 64 : row.implicitWidth + 28
    implicitHeight: dark ? column.implicitHeight + 16 : 40
    radius: dark ? 8 : 20
    color: dark ? (area.containsMouse ? Qt.rgba(1, 1, 1, 0.10) : "transparent") : Qt.rgba(1, 1, 1, 0.92)
    border.width: dark ? 0 : 1
    border.color: Theme.lightBorder
    activeFocusOnTab: visible
    Accessible.role: Accessible.Button
    Accessible.name: "Сравнение, товаров: " + count
    Accessible.onPressAction: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()
    Keys.onSpacePressed: root.activated()

    SoftShadow {
        visible: !root.dark
        anchors.fill: parent
        z: -1
        radius: root.radius
        color: "#1A101828"
        offsetY: 2
        blur: 10
    }

    Column {
        id: column
        visible: root.dark
        anchors.centerIn: parent
        spacing: 3
        NavBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "scale"
            count: root.count
            iconColor: root.tint
        }
        ShopText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Сравнение"
            textFormat: Text.PlainText
            font: Theme.font(10, 500)
            color: root.tint
        }
    }

    Row {
        id: row
        visible: !root.dark
        anchors.centerIn: parent
        spacing: 8
        SiteIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "scale"
            size: 18
            color: Theme.primary
        }
        ShopText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Сравнение · " + root.count
            textFormat: Text.PlainText
            font: Theme.font(13, Font.DemiBold)
            color: root.tint
        }
    }

    FocusRing {
        visible: root.activeFocus
        cornerRadius: root.radius
        ground: root.dark ? Theme.slate : Theme.background
        face: root.dark ? Theme.slate : Theme.surface
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
}
