pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The plain bottom message shown when a toast is asked for where no toast
// host exists: text only, dark, floating above the content, gone after 4 s.
Rectangle {
    id: root

    property string text

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 16
    width: Math.min(label.implicitWidth + 32, (parent ? parent.width : 480) - 32, 560)
    height: label.implicitHeight + 28
    radius: 12
    color: Theme.slate
    z: 1000
    opacity: 0

    ShopText {
        id: label
        anchors.fill: parent
        anchors.margins: 14
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "white"
        font: Theme.font(14, Font.Medium)
    }

    SequentialAnimation {
        running: true
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: 200 }
        PauseAnimation { duration: 4000 }
        NumberAnimation { target: root; property: "opacity"; to: 0; duration: 200 }
        ScriptAction { script: root.destroy() }
    }
}
