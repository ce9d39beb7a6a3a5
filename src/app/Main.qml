import QtQuick
import QtQuick.Window

Window {
    id: root
    required property string startRoute
    width: 1280
    height: 800
    visible: true
    title: "Магазин"

    Text {
        anchors.centerIn: parent
        text: root.startRoute
        textFormat: Text.PlainText
    }
}
