import QtQuick
import Shop.Ui

// The shop's mark: an isometric cube in the logo blue, `size` px square.
// `dark` suits it to a dark surface (lighter top, slate outlines).
Item {
    id: root

    property real size: 28
    property bool dark: false

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Логотип"

    CubePainter {
        anchors.fill: parent
        dark: root.dark
    }
}
