pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// Shimmering placeholders: a bright band sweeps across the Bones inside from
// left to right once every 1.4 s. Each bone draws the part of the band that
// crosses it, so the shimmer needs no offscreen layer and no shader.
Item {
    id: root

    default property alias content: body.data
    property real t
    // The band in this item's pixels: from x to y.
    readonly property point band: Effects.skeletonBand(t, width)

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    NumberAnimation on t {
        from: 0; to: 1
        duration: Effects.skeletonPeriodMs
        loops: Animation.Infinite
        running: seen.seen
    }

    Seen { id: seen }

    Item {
        id: body
        anchors.fill: parent
    }
}
