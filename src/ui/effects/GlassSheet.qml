import QtQuick
import Shop.Ui

// The frosted background of every top bar: square glass with a hairline
// along its bottom edge.
GlassSurface {
    radius: 0
    blur: 18
    tintOpacity: 0.72

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#0D000000"
    }
}
