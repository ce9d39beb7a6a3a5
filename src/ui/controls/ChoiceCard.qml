pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// A selectable option (a delivery or payment method, an address): optional
// leading view, title and subtitle, optional trailing view and a radio circle.
// `icon`/`emoji` and `trailingText` are shortcuts for the usual leading and
// trailing views. The whole card dips slightly while pressed.
Item {
    id: root

    property bool selected: false
    property string title
    property string subtitle
    property Component leading
    property Component trailing
    property string icon
    property color iconColor: Theme.primary
    property string emoji
    property string trailingText
    signal tapped()

    readonly property Component effectiveLeading: leading ? leading
                                                 : icon !== "" ? iconLeading
                                                 : emoji !== "" ? emojiLeading : null
    readonly property Component effectiveTrailing: trailing ? trailing
                                                  : trailingText !== "" ? textTrailing : null

    implicitWidth: row.implicitWidth + 28
    implicitHeight: card.implicitHeight + 8
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.checked: selected
    Keys.onSpacePressed: root.tapped()
    Keys.onReturnPressed: root.tapped()

    Component {
        id: iconLeading
        SiteIcon { name: root.icon; size: 22; color: root.iconColor }
    }
    Component {
        id: emojiLeading
        Text { text: root.emoji; textFormat: Text.PlainText; font: Theme.font(22); Accessible.ignored: true }
    }
    Component {
        id: textTrailing
        ShopText { text: root.trailingText; textFormat: Text.PlainText; color: Theme.greyText; font: Theme.font(13, Font.Medium) }
    }

    Rectangle {
        id: card
        width: parent.width
        implicitHeight: row.implicitHeight + 24
        height: implicitHeight
        radius: 12
        color: root.selected ? Theme.paleBlue : Theme.surface
        border.width: root.selected ? 1.5 : 1
        border.color: root.selected ? Theme.primary : area.containsMouse ? Theme.border : Theme.lightBorder
        scale: area.pressed ? 0.985 : 1
        Behavior on color { ColorAnimation { duration: 160 } }
        Behavior on border.color { ColorAnimation { duration: 160 } }
        Behavior on scale { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 0

            BoundLoader {
                objectName: "leadingSlot"
                Layout.rightMargin: 12
                Layout.alignment: Qt.AlignVCenter
                active: root.effectiveLeading !== null
                visible: active
                sourceComponent: root.effectiveLeading
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                ShopText {
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.ink
                    font: Theme.font(15, Font.Bold)
                }
                ShopText {
                    Layout.fillWidth: true
                    visible: root.subtitle !== ""
                    text: root.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.greyText
                    font: Theme.font(13)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Theme.lineHeight(13, 1.3)
                }
            }
            BoundLoader {
                objectName: "trailingSlot"
                Layout.leftMargin: 10
                Layout.alignment: Qt.AlignVCenter
                active: root.effectiveTrailing !== null
                visible: active
                sourceComponent: root.effectiveTrailing
            }
            Rectangle {
                Layout.leftMargin: 8
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 20
                implicitHeight: 20
                radius: 10
                color: root.selected ? Theme.primary : "transparent"
                border.width: root.selected ? 0 : 1.5
                border.color: Theme.border
                Behavior on color { ColorAnimation { duration: 160 } }

                SiteIcon {
                    anchors.centerIn: parent
                    name: "check-bold"
                    size: 13
                    color: "white"
                    opacity: root.selected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 160 } }
                }
            }
        }
        FocusRing { visible: root.activeFocus; cornerRadius: 12 }
    }
    MouseArea {
        id: area
        anchors.fill: card
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
