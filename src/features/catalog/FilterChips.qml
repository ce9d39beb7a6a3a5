pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// One group of the filter sheet: its heading and a chip per option, labelled
// with the option's name and the number of matching products; a chip is
// selected when its id is among `selectedIds`.
Column {
    id: root

    property string title
    // BrandFacet or FacetValue values.
    property var options: []
    // The field of an option that names it: "name" for brands, "value" for
    // attribute values.
    property string nameField: "name"
    property var selectedIds: []
    signal toggled(var id)

    spacing: 10

    DisplayText {
        size: 15
        text: root.title
        width: root.width
        elide: Text.ElideRight
    }
    Flow {
        width: root.width
        spacing: 8
        Repeater {
            model: root.options
            delegate: Chip {
                required property var modelData
                objectName: "filterChip"
                text: modelData[root.nameField] + " · " + modelData.count
                selected: root.selectedIds.indexOf(modelData.id) >= 0
                onClicked: root.toggled(modelData.id)
            }
        }
    }
}
