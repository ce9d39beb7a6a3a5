pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A small frosted pill laid over a photo (the rating on a tile). Its content
// is a row; texts in it use `textColor`, bold 12 px.
Item {
    id: root

    default property alias content: row.data
    property Item backdrop: null
    property alias spacing: row.spacing
    readonly property color textColor: "white"

    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 8

    BackdropBlur {
        anchors.fill: parent
        source: root.backdrop
        sigma: 6
        radius: 8
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "#99111827"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
    }

    Row {
        id: row
        x: 7
        anchors.verticalCenter: parent.verticalCenter
    }
}
