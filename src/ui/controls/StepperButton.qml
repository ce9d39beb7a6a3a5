pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// One square button of the quantity stepper. A disabled button keeps its
// place and shows its icon at 40 % opacity.
Item {
    id: root

    property string iconName
    property real iconSize: 18
    property color iconColor: Theme.greyText
    property real radius: 12
    property bool filled: false
    property string tooltip
    signal clicked()

    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.filled ? "white" : Theme.ink
        opacity: !root.enabled ? 0 : area.pressed ? 0.14 : area.containsMouse ? 0.07 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }
    SiteIcon {
        anchors.centerIn: parent
        name: root.iconName
        size: root.iconSize
        color: root.iconColor
        opacity: root.enabled ? 1 : 0.4
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    HintTip {
        visible: area.containsMouse && root.enabled && root.tooltip !== ""
        text: root.tooltip
    }
}
