import QtQuick
import Shop.Ui

// Three colour blobs drifting slowly across the area, added onto `base`; one
// full drift takes 23.3 s, stepped on the ambient clock, which stands still
// while the mesh is not seen.
MeshPainter {
    enabled: false
    t: Effects.meshPhase(clock.ms)

    AmbientClock { id: clock }
}
