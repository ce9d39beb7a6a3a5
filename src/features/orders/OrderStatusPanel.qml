pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// The order's status in its colour with the creation date, and the stages
// of fulfilment as a bar of segments: those reached in the status colour,
// the current one's name bold, the rest grey.
Panel {
    id: root

    property string label
    property color color: Theme.greyText
    property string createdLabel
    // {name, reached, current, barColor, nameColor} per segment.
    property var steps: []

    ColumnLayout {
        width: parent.width
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            DisplayText {
                objectName: "statusLabel"
                Layout.fillWidth: true
                size: 20
                text: root.label
                color: root.color
                wrapMode: Text.Wrap
            }
            ShopText {
                visible: root.createdLabel !== ""
                text: root.createdLabel
                textFormat: Text.PlainText
                color: Theme.mutedText
                font: Theme.font(12)
            }
        }

        RowLayout {
            objectName: "statusSteps"
            Layout.fillWidth: true
            visible: root.steps.length > 0
            spacing: 6

            Repeater {
                model: root.steps
                ColumnLayout {
                    id: segment
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 6

                    Rectangle {
                        objectName: "stepBar"
                        Layout.fillWidth: true
                        implicitHeight: 6
                        radius: 3
                        color: segment.modelData.barColor
                        Behavior on color { ColorAnimation { duration: 300 } }
                    }
                    ShopText {
                        Layout.fillWidth: true
                        text: segment.modelData.name
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: segment.modelData.nameColor
                        font: Theme.font(10, segment.modelData.current ? Font.Bold : Font.Normal)
                        Behavior on color { ColorAnimation { duration: 300 } }
                    }
                }
            }
        }
    }
}
