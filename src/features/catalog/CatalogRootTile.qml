pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router
import Shop.Features.Home

// A root category as a panel: a header with its picture, its name, the
// children's names and "Все"; a header tap opens a category without children
// and otherwise opens or closes the area with its groups.
Panel {
    id: root

    property var category
    property string childrenLine
    property bool expanded: false
    // Set at the first opening: the groups are made then and kept.
    property bool opened: false
    onExpandedChanged: if (expanded) opened = true
    readonly property bool hasChildren: !!category && category.children.length > 0
    readonly property var groups: hasChildren ? category.children : []

    padding: 12
    Accessible.name: category ? category.name : ""

    function openListing() {
        Navigation.router.push(Routes.category(root.category.slug))
    }

    Column {
        width: root.availableWidth
        spacing: 0

        Pressable {
            id: header
            objectName: "rootHeader"
            width: parent.width
            height: 56
            pressedScale: 0.99
            focusRadius: 12
            Accessible.name: root.category ? root.category.name : ""
            opensInNewWindow: true
            onNewWindowRequested: Navigation.router.openInNewWindow(Routes.category(root.category.slug))
            onTapped: {
                if (root.hasChildren)
                    root.expanded = !root.expanded
                else
                    root.openListing()
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: -4
                radius: 12
                color: header.hovered ? Theme.background : "transparent"
                Behavior on color { ColorAnimation { duration: 120 } }

                Row {
                    anchors.fill: parent
                    anchors.margins: 4
                    spacing: 12

                    CategoryTile {
                        width: 56
                        height: 56
                        bare: true
                        // A picture only: the header takes the click.
                        enabled: false
                        category: root.category
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 56 - allButton.width - chevron.width - 3 * parent.spacing
                        spacing: 2
                        DisplayText {
                            width: parent.width
                            size: 16
                            text: root.category ? root.category.name : ""
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        ShopText {
                            width: parent.width
                            visible: root.hasChildren
                            text: root.childrenLine
                            textFormat: Text.PlainText
                            font: Theme.font(12)
                            color: Theme.greyText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                    TextButton {
                        id: allButton
                        objectName: "allButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Все"
                        Accessible.name: "Все товары раздела " + (root.category ? root.category.name : "")
                        onClicked: root.openListing()
                    }
                    SiteIcon {
                        id: chevron
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.hasChildren ? 20 : 0
                        visible: root.hasChildren
                        name: "chevron-down"
                        size: 20
                        color: Theme.greyText
                        rotation: root.expanded ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                    }
                }
            }
        }

        // The groups: cross-faded in and out as the panel opens and closes.
        Item {
            id: area
            width: parent.width
            height: root.expanded ? groupsFlow.height + 12 : 0
            clip: true
            opacity: root.expanded ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
            Behavior on height { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

            Flow {
                id: groupsFlow
                y: 12
                width: parent.width
                spacing: 10
                Repeater {
                    model: root.opened ? root.groups : []
                    delegate: CatalogGroup {
                        required property var modelData
                        width: WindowMetrics.tablet ? 260 : groupsFlow.width
                        category: modelData
                    }
                }
            }
        }
    }
}
