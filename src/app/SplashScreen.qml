import QtQuick
import Shop.Ui

// Shown at "/" while the session is being restored: the logo mark and a small
// spinner, growing in once with a slight overshoot.
Rectangle {
    id: root
    color: Theme.background

    property real t
    NumberAnimation on t {
        from: 0
        to: 1
        duration: 700
        easing.type: Easing.OutBack
    }

    Column {
        anchors.centerIn: parent
        spacing: 28
        opacity: Math.max(0, Math.min(1, root.t))
        scale: 0.8 + 0.2 * root.t

        ShopMark {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 56
        }
        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 22
            stroke: 2.5
            color: Theme.primary
        }
    }
}
