pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui
import Shop.Features.Home

// Banners: one under the other on narrow windows, one row from tablet width on.
Item {
    id: root
    property var banners: []
    property bool compact: false
    property bool tablet: false
    property real inset: 16

    // Sized from the rules, not from the layouts inside (a RowLayout
    // computes its own implicit height from its cells, which have none).
    implicitHeight: HomeRules.heroBlockHeight(banners.length, compact, tablet)
    height: implicitHeight
    visible: banners.length > 0

    Column {
        id: column
        visible: !root.tablet
        x: root.inset
        width: root.width - 2 * root.inset
        spacing: HomeRules.heroSpacing
        Repeater {
            model: root.tablet ? [] : root.banners
            delegate: Reveal {
                id: narrowCell
                required property var modelData
                required property int index
                width: column.width
                height: HomeRules.heroHeight(index, root.compact, false)
                BannerCard {
                    anchors.fill: parent
                    banner: narrowCell.modelData
                }
            }
        }
    }

    RowLayout {
        id: row
        visible: root.tablet
        x: root.inset
        width: root.width - 2 * root.inset
        height: root.height
        spacing: HomeRules.heroSpacing
        Repeater {
            model: root.tablet ? root.banners : []
            delegate: Reveal {
                id: wideCell
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: HomeRules.heroFlex(index, root.compact) * 100
                BannerCard {
                    anchors.fill: parent
                    banner: wideCell.modelData
                }
            }
        }
    }
}
