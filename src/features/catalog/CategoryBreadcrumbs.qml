pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router

// The path to the shown category as one line that scrolls sideways. Every
// entry but the last (the category shown, dark and inert) replaces this
// listing with its own, so Back does not return to the deeper one.
ListView {
    id: root

    property var path: []

    objectName: "breadcrumbs"
    height: 28
    orientation: ListView.Horizontal
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    model: path
    spacing: 4

    delegate: Row {
        id: entry
        required property var modelData
        required property int index
        readonly property bool last: index === root.count - 1
        height: root.height
        spacing: 4

        Pressable {
            id: crumb
            objectName: entry.last ? "currentCrumb" : "crumb"
            anchors.verticalCenter: parent.verticalCenter
            width: label.implicitWidth + 8
            height: 26
            tappable: !entry.last
            pressedScale: 0.97
            focusRadius: 6
            Accessible.name: entry.modelData.name
            onTapped: Navigation.router.replace(Routes.category(entry.modelData.slug))
            ShopText {
                id: label
                anchors.centerIn: parent
                text: entry.modelData.name
                textFormat: Text.PlainText
                font: Theme.font(13, entry.last ? Font.DemiBold : Font.Normal)
                color: entry.last ? Theme.ink : crumb.hovered ? Theme.deepBlue : Theme.greyText
            }
        }
        SiteIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !entry.last
            name: "chevron-right"
            size: 14
            color: Theme.mutedText
        }
    }
}
