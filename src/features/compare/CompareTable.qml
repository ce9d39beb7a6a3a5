pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Compare

// The compare table: the names of what is compared down the left, a column
// per product; a section's first row carries its heading, and a row whose
// values differ is tinted, its values in bold.
Column {
    id: root

    required property CompareModel model
    property bool narrow: false
    readonly property real labelWidth: narrow ? 112 : 168
    readonly property real columnWidth: narrow ? 176 : 224
    readonly property int columnCount: root.model.columns.length

    width: labelWidth + columnCount * columnWidth
    spacing: 0

    // The products' heads.
    Row {
        Item {
            width: root.labelWidth
            height: 1
        }
        Repeater {
            model: root.model.columns
            delegate: CompareColumnHead {
                required property var modelData
                width: root.columnWidth
                column: modelData
                onRemoveRequested: root.model.remove(modelData.slug)
                onRetryRequested: root.model.retry(modelData.slug)
            }
        }
    }

    Repeater {
        model: root.model.rows
        delegate: Column {
            id: line
            required property var modelData
            required property int index
            width: root.width

            DisplayText {
                visible: line.modelData.opensSection
                topPadding: 18
                bottomPadding: 8
                size: 15
                text: line.modelData.section
            }

            Rectangle {
                objectName: line.modelData.differs ? "differingRow" : "compareRow"
                width: root.width
                height: Math.max(label.implicitHeight, values.implicitHeight) + 20
                color: line.modelData.differs ? Theme.paleBlue : (line.index % 2 ? Theme.surface : "transparent")
                radius: 8
                Accessible.role: Accessible.Row
                Accessible.name: line.modelData.name + ": " + line.modelData.values.join("; ")
                    + (line.modelData.differs ? " (различается)" : "")

                ShopText {
                    id: label
                    x: 10
                    width: root.labelWidth - 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.greyText
                    font: Theme.font(13)
                }
                Row {
                    id: values
                    x: root.labelWidth
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: line.modelData.values
                        delegate: ShopText {
                            required property string modelData
                            width: root.columnWidth
                            leftPadding: 8
                            rightPadding: 8
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.ink
                            font: Theme.font(13, line.modelData.differs ? Font.DemiBold : Font.Normal)
                        }
                    }
                }
            }
        }
    }

    ShopText {
        visible: root.model.rows.length === 0 && root.model.onlyDifferences
        topPadding: 24
        text: "Товары ничем не различаются."
        textFormat: Text.PlainText
        color: Theme.greyText
        font: Theme.font(14)
    }
}
