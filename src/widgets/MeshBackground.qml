import QtQuick
import Shop.Widgets

// Three colour blobs drifting slowly across the area, added onto `base`; one
// full drift takes 23.3 s. The blobs move a few pixels a second, so ten steps
// a second look as smooth as sixty and cost a sixth of the repaints.
MeshPainter {
    id: root
    enabled: false

    Timer {
        interval: 100
        repeat: true
        running: root.visible
        onTriggered: root.t = (root.t + interval / Effects.meshPeriodMs) % 1
    }
}
