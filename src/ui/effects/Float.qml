pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// Its content bobs gently up and down by 6 px: 2.6 s up, 2.6 s back down,
// stepped on the ambient clock, which stands still while it is not seen.
Item {
    id: root

    default property alias content: body.data
    // 0 resting, 1 lifted.
    readonly property real t: Effects.floatLift(clock.ms)

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    Item {
        id: body
        anchors.fill: parent
        transform: Translate { y: -Effects.floatAmplitude * root.t }
    }

    AmbientClock { id: clock }
}
