pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Shop.Ui

// The keyboard's help (F1): every shortcut of the client from the one table
// the Shortcut items take their keys from. Esc or "Закрыть" closes it, and
// the keys go back to where they were.
DialogFrame {
    id: root
    objectName: "shortcutsDialog"

    title: "Сочетания клавиш"
    acceptText: "Закрыть"
    width: Math.min(520, (parent ? parent.width : 520) - 32)
    focus: true

    onOpened: list.forceActiveFocus(Qt.PopupFocusReason)

    ListView {
        id: list
        anchors.left: parent.left
        anchors.right: parent.right
        objectName: "shortcutsList"
        implicitHeight: Math.min(contentHeight, (root.parent ? root.parent.height : 600) - 220)
        clip: true
        focus: true
        activeFocusOnTab: true
        boundsBehavior: Flickable.StopAtBounds
        model: KeyboardShortcuts.entries
        spacing: 6
        Accessible.role: Accessible.List
        Accessible.name: root.title
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        Keys.onUpPressed: flick(0, 800)
        Keys.onDownPressed: flick(0, -800)

        delegate: RowLayout {
            id: row
            required property var modelData
            width: list.width
            spacing: 16
            Accessible.role: Accessible.ListItem
            Accessible.name: row.modelData.keys + " — " + row.modelData.description

            Rectangle {
                Layout.preferredWidth: 132
                Layout.topMargin: 5
                Layout.bottomMargin: 5
                Layout.alignment: Qt.AlignTop
                implicitHeight: keys.implicitHeight + 8
                radius: 8
                color: Theme.paleGrey
                Text {
                    id: keys
                    anchors.centerIn: parent
                    width: parent.width - 12
                    horizontalAlignment: Text.AlignHCenter
                    text: row.modelData.keys
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.ink
                    font: Theme.font(13, Font.DemiBold)
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: row.modelData.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.greyText
                font: Theme.font(14)
            }
        }
    }
}
