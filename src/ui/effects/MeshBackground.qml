import QtQuick
import Shop.Ui

// Three colour blobs drifting slowly across the area, added onto `base`; one
// full drift takes 23.3 s, stepped on the ambient clock.
MeshPainter {
    enabled: false
    t: Effects.meshPhase(Effects.ambientMs)
}
