pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// The placeholder of an empty list: a soft card with a bobbing emoji, a title,
// a line of text and, when children are given, them as the action.
Item {
    id: root

    property string emoji
    property string title
    property string text
    default property alias action: actionSlot.data
    readonly property bool hasAction: actionSlot.children.length > 0

    implicitWidth: Math.min(420, box.implicitWidth) + 48
    implicitHeight: box.implicitHeight + 48

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: Math.min(420, root.width - 48)
        implicitWidth: 420
        implicitHeight: column.implicitHeight + 72
        height: implicitHeight
        radius: 16
        color: Qt.rgba(1, 1, 1, 0.7)
        border.width: 2
        border.color: Theme.lightBorder

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.topMargin: 36
            anchors.bottomMargin: 36
            spacing: 0

            Text {
                id: emojiText
                Accessible.ignored: true
                Layout.alignment: Qt.AlignHCenter
                text: root.emoji
                textFormat: Text.PlainText
                font: Theme.font(44)
                lineHeightMode: Text.FixedHeight
                lineHeight: 44
                transform: Translate { id: bob }

                SequentialAnimation {
                    running: root.visible && root.emoji !== ""
                    loops: Animation.Infinite
                    NumberAnimation { target: bob; property: "y"; from: 0; to: -6; duration: 2600; easing.type: Easing.InOutCubic }
                    NumberAnimation { target: bob; property: "y"; from: -6; to: 0; duration: 2600; easing.type: Easing.InOutCubic }
                }
            }
            DisplayText {
                Layout.topMargin: 16
                Layout.fillWidth: true
                heading: 2
                size: 18
                text: root.title
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            ShopText {
                Layout.topMargin: 8
                Layout.fillWidth: true
                visible: root.text !== ""
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.greyText
                font: Theme.font(14)
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.lineHeight(14, 1.45)
            }
            Item {
                id: actionSlot
                Layout.topMargin: 20
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: column.width
                visible: root.hasAction
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
    }
}
