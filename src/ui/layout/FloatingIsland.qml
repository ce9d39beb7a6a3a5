pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A floating glass panel at the bottom of a page (cart summary, product
// actions). It sits inside `margins`: 12 px at the sides and at the bottom by
// default, nothing at the top.
Item {
    id: root

    default property alias content: glass.content
    property alias backdrop: glass.backdrop
    property real padding: 16
    property real leftMargin: 12
    property real rightMargin: 12
    property real topMargin: 0
    property real bottomMargin: 12
    readonly property Item surface: glass

    implicitWidth: glass.implicitWidth + leftMargin + rightMargin
    implicitHeight: glass.implicitHeight + topMargin + bottomMargin

    GlassSurface {
        id: glass
        anchors.fill: parent
        anchors.leftMargin: root.leftMargin
        anchors.rightMargin: root.rightMargin
        anchors.topMargin: root.topMargin
        anchors.bottomMargin: root.bottomMargin
        radius: 28
        blur: 18
        tintOpacity: 0.82
        borderWidth: 1
        borderColor: Qt.rgba(1, 1, 1, 0.7)
        shadow: true
        padding: root.padding
    }
}
