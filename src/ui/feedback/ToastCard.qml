pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui

// One toast: a dark card with the tone's icon badge, the text (up to three
// lines), an optional action and a close button. It slides up as it enters,
// fades down as it leaves, and a pull downwards dismisses it.
Item {
    id: root
    objectName: "toastCard"

    required property var message
    required property var host
    property bool leaving: false
    // How far below its place the card sits, as a share of its own height:
    // 0.4 → 0 on the way in, back to 0.4 on the way out. A share rather than
    // pixels, because the card's height is only known once its row is laid
    // out, after the entrance has started.
    property real slide: 0.4

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    width: Math.min(480, parent ? parent.width : 480)
    height: card.implicitHeight
    opacity: 0
    // Spoken as it appears; its buttons follow it in the Tab order.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.message.text

    function leave() {
        if (leaving)
            return
        leaving = true
        enter.stop()
        exit.start()
    }

    transform: [
        Translate { y: root.height * root.slide },
        Translate { id: pull }
    ]

    ParallelAnimation {
        id: enter
        running: true
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: 280; easing.type: Easing.OutCubic }
        NumberAnimation { target: root; property: "slide"; to: 0; duration: 280; easing.type: Easing.OutCubic }
    }
    SequentialAnimation {
        id: exit
        ParallelAnimation {
            NumberAnimation { target: root; property: "opacity"; to: 0; duration: 180; easing.type: Easing.InCubic }
            NumberAnimation { target: root; property: "slide"; to: 0.4; duration: 180; easing.type: Easing.InCubic }
        }
        ScriptAction { script: root.destroy() }
    }

    SoftShadow {
        anchors.fill: card
        color: "#40111827"
        radius: 14
        blur: 24
        offsetY: 8
    }
    Rectangle {
        id: card
        width: parent.width
        implicitHeight: row.implicitHeight + 20
        height: implicitHeight
        radius: 14
        color: Qt.rgba(Theme.slate.r, Theme.slate.g, Theme.slate.b, 0.97)
        border.width: 1
        border.color: "#1FFFFFFF"

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 6
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            spacing: 10

            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 32
                implicitHeight: 32
                radius: 10
                color: Qt.rgba(root.message.accentColor.r, root.message.accentColor.g, root.message.accentColor.b, 0.18)
                SiteIcon {
                    anchors.centerIn: parent
                    name: root.message.icon
                    size: 18
                    color: root.message.accentColor
                }
            }
            ShopText {
                objectName: "toastText"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: root.message.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: "white"
                font: Theme.font(14, Font.DemiBold)
            }
            TextButton {
                id: actionButton
                objectName: "toastAction"
                Layout.alignment: Qt.AlignVCenter
                visible: root.message.actionLabel !== ""
                text: root.message.actionLabel
                textColor: "#60A5FA"
                font: Theme.font(14, Font.Bold)
                background: Rectangle {
                    radius: 10
                    color: actionButton.hovered ? "#1AFFFFFF" : "transparent"
                }
                onClicked: root.host.triggerAction()
            }
            IconButton {
                id: closeButton
                objectName: "toastClose"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 32
                implicitHeight: 32
                iconName: "close"
                iconSize: 16
                iconColor: "#94A3B8"
                tooltip: "Закрыть"
                background: Rectangle {
                    radius: 16
                    color: closeButton.hovered ? "#1AFFFFFF" : "transparent"
                }
                onClicked: root.host.hide()
            }
        }
    }
    DragHandler {
        id: swipe
        enabled: !root.leaving
        target: null
        xAxis.enabled: false
        onTranslationChanged: if (active) pull.y = Math.max(0, translation.y)
        onActiveChanged: {
            if (active)
                return
            if (pull.y > root.height * 0.4)
                root.host.hide()
            else
                settleBack.start()
        }
    }
    NumberAnimation {
        id: settleBack
        target: pull
        property: "y"
        to: 0
        duration: 160
        easing.type: Easing.OutCubic
    }
}
