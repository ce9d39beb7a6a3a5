import QtQuick
import Shop.Ui

// A fixed grain of white dots over its area, the same pattern on every run,
// stretched to the size. Its strength is its opacity (0.05 over banners).
NoisePainter {
    opacity: 0.05
    enabled: false
}
