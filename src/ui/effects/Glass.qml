pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A small frosted disc (under the favourite heart): what lies behind in
// `backdrop` blurred and tinted dark slate at 60 %, the content centred.
Item {
    id: root

    default property alias content: body.data
    property Item backdrop: null
    readonly property real radius: Math.min(width, height) / 2

    BackdropBlur {
        anchors.fill: parent
        source: root.backdrop
        sigma: 8
        radius: root.radius
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "#99111827"
        border.width: 1
        border.color: "transparent"
    }

    Item {
        id: body
        anchors.fill: parent
    }
}
