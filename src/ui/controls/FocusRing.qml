pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The keyboard-focus outline around a control, 2 px outside its shape.
Rectangle {
    property real cornerRadius: 12

    anchors.fill: parent
    anchors.margins: -3
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    opacity: 0.55
}
