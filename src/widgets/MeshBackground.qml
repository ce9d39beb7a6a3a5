import QtQuick
import Shop.Widgets

// Three colour blobs drifting slowly across the area, added onto `base`; one
// full drift takes 23.3 s.
MeshPainter {
    id: root
    enabled: false

    NumberAnimation on t {
        from: 0; to: 1
        duration: Effects.meshPeriodMs
        loops: Animation.Infinite
        running: root.visible
    }
}
