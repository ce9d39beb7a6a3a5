import QtQuick
import Shop.Ui

// A navigation icon with its count badge.
Item {
    id: root
    property int count: 0
    property string iconName
    property real iconSize: 24
    property color iconColor: Theme.mutedText

    implicitWidth: iconSize
    implicitHeight: iconSize

    SiteIcon {
        anchors.fill: parent
        name: root.iconName
        size: root.iconSize
        color: root.iconColor
    }
    CountBadge {
        count: root.count
    }
}
