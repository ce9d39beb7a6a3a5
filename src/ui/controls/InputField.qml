pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui

// The theme's text field: white, outlined, corner radius 12, with a label that
// floats onto the border when the field has focus or content, a hint, an
// optional trailing view (such as the password eye) and an error text under it.
Item {
    id: root

    property string label
    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property alias echoMode: field.echoMode
    property alias inputMethodHints: field.inputMethodHints
    property alias validator: field.validator
    property alias maximumLength: field.maximumLength
    property alias readOnly: field.readOnly
    property alias field: field
    property string errorText
    property Component trailing
    signal accepted()

    readonly property bool hasError: errorText !== ""
    readonly property bool floated: field.activeFocus || field.text !== "" || field.preeditText !== ""

    implicitWidth: 280
    implicitHeight: column.implicitHeight

    function forceActiveFocus() { field.forceActiveFocus() }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(50, field.implicitHeight)
            // Qt gives no name to a field that hides what is typed (a
            // password), whatever it is told, and puts the hint in its
            // description; there the label names the group around the field,
            // which a screen reader says as the focus enters it.
            Accessible.role: field.echoMode !== TextInput.Normal && root.label !== "" ? Accessible.Grouping : Accessible.NoRole
            Accessible.name: field.echoMode !== TextInput.Normal ? root.label : ""

            Rectangle {
                id: frame
                anchors.fill: parent
                radius: 12
                color: root.enabled ? Theme.surface : Theme.paleGrey
                border.width: field.activeFocus ? 2 : 1
                border.color: root.hasError ? Theme.error
                            : field.activeFocus ? Theme.primary
                            : hover.hovered ? Theme.mutedText : Theme.border
                Behavior on border.color { ColorAnimation { duration: 120 } }
            }
            TextField {
                id: field
                TextContextMenu {}
                anchors.left: parent.left
                anchors.right: trailingLoader.left
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 14
                rightPadding: trailingLoader.active ? 4 : 14
                topPadding: 13
                bottomPadding: 13
                color: Theme.ink
                // A label resting in the field takes the hint's place until
                // it floats onto the border; without a label the hint shows.
                placeholderTextColor: root.floated || root.label === "" ? Theme.mutedText : "transparent"
                selectionColor: "#BFDBFE"
                selectedTextColor: Theme.ink
                font: Theme.font(15)
                background: null
                // The label is drawn beside the field, so the field says it
                // itself; the hint or, once there is one, the error describes it.
                Accessible.name: root.label !== "" ? root.label : field.placeholderText
                Accessible.description: root.hasError ? root.errorText : field.placeholderText
                onAccepted: root.accepted()
            }
            BoundLoader {
                id: trailingLoader
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: active ? implicitWidth : 0
                active: root.trailing !== null
                sourceComponent: root.trailing
            }
            Rectangle {
                id: labelBox
                x: 10
                width: labelText.implicitWidth + 8
                height: labelText.implicitHeight
                color: root.floated ? frame.color : "transparent"
                y: root.floated ? -height / 2 : (parent.height - height) / 2
                visible: root.label !== ""
                Behavior on y { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }

                ShopText {
                    id: labelText
                    anchors.centerIn: parent
                    text: root.label
                    textFormat: Text.PlainText
                    color: root.hasError ? Theme.error : field.activeFocus ? Theme.primary : Theme.greyText
                    font: Theme.font(root.floated ? 12 : 15, root.floated ? Font.Medium : Font.Normal)
                }
            }
            HoverHandler {
                id: hover
                cursorShape: Qt.IBeamCursor
            }
        }
        AlertText {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            text: root.errorText
        }
    }
}
