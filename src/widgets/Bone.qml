import QtQuick
import QtQuick.Layouts
import Shop.Widgets

// A pale-grey placeholder block. Without a width of its own it is as wide as
// it may be: its column's width, or the layout's.
Rectangle {
    width: parent ? parent.width : 0
    implicitHeight: 16
    radius: 8
    color: Theme.paleGrey
    Layout.fillWidth: true
}
