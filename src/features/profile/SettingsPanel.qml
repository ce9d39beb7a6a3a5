pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// One form of the settings page: a panel with its title in the headline
// style and its controls under it, each as wide as the panel.
Panel {
    id: root

    property string title
    default property alias fields: column.data

    Column {
        id: column
        width: root.availableWidth
        spacing: 14

        DisplayText {
            width: parent.width
            size: 17
            text: root.title
        }
    }
}
