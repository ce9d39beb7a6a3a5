import QtQuick
import Shop.Ui

// The page's shape while the showcase loads: a banner, a heading, three
// category tiles, another heading and two product tiles, under a shimmer.
Skeleton {
    id: root
    readonly property real inset: WindowMetrics.inset
    readonly property real inner: width - 2 * inset

    Column {
        x: root.inset
        width: root.inner
        spacing: 16

        Bone { width: parent.width; height: WindowMetrics.tablet ? 300 : 260; radius: 24 }
        Bone { width: 140; height: 22; radius: 8 }
        Row {
            spacing: 12
            Repeater {
                model: 3
                Bone { width: 128; height: 108; radius: 16 }
            }
        }
        Bone { width: 180; height: 22; radius: 8 }
        Row {
            spacing: 12
            Repeater {
                model: 2
                Bone { width: 172; height: 306; radius: 16 }
            }
        }
    }
}
