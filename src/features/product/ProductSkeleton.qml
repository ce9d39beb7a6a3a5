import QtQuick
import Shop.Ui

// The page's shape while the product loads: a large square-ish block and two
// short bars, under a shimmer.
Skeleton {
    id: root
    readonly property real inset: WindowMetrics.inset
    readonly property real inner: width - 2 * inset

    Column {
        x: root.inset
        width: root.inner
        spacing: 16

        Bone {
            width: WindowMetrics.wide ? parent.width * 5 / 11 : parent.width
            height: Math.min(width * 0.9, 520)
            radius: 16
        }
        Bone { width: Math.min(parent.width * 0.7, 360); height: 24; radius: 8 }
        Bone { width: Math.min(parent.width * 0.4, 200); height: 24; radius: 8 }
    }
}
