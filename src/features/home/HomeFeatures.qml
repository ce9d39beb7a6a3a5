pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Home

// The shop's feature cards, laid out in full: 4 columns from tablet width, else 2.
Item {
    id: root
    property var features: []
    property bool tablet: false
    property real inset: 16
    readonly property int columns: HomeRules.featureColumns(tablet)
    readonly property real cellWidth: (width - 2 * inset - (columns - 1) * 12) / columns

    visible: features.length > 0
    implicitHeight: features.length === 0 ? 0 : grid.implicitHeight
    height: implicitHeight

    Grid {
        id: grid
        x: root.inset
        columns: root.columns
        spacing: 12
        Repeater {
            model: root.features
            delegate: Panel {
                id: cell
                objectName: "featureCard"
                required property var modelData
                width: root.cellWidth
                height: HomeRules.featureCellHeight
                padding: 14
                Accessible.name: cell.modelData.title ?? ""
                Accessible.description: cell.modelData.text ?? ""

                Column {
                    anchors.fill: parent
                    spacing: 6
                    Rectangle {
                        width: 30
                        height: 30
                        radius: 10
                        color: Theme.paleBlue
                        SiteIcon {
                            anchors.centerIn: parent
                            name: cell.modelData.icon
                            size: 18
                            color: Theme.primary
                        }
                    }
                    ShopText {
                        width: parent.width
                        text: cell.modelData.title
                        textFormat: Text.PlainText
                        font: Theme.font(14, 700)
                        color: Theme.ink
                        elide: Text.ElideRight
                    }
                    ShopText {
                        width: parent.width
                        text: cell.modelData.text
                        textFormat: Text.PlainText
                        font: Theme.small
                        color: Theme.greyText
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
