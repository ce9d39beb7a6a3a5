pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// Fades and lifts its content into place once, when it is first shown; the
// items of a strip start one after another (index 0 at once, from index 8 on
// all together). Not `animated`: the content is simply there.
Item {
    id: root

    default property alias content: body.data
    property int index: 0
    property bool animated: true
    // 0 hidden and lowered, 1 in place.
    property real progress: 0

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    Item {
        id: body
        anchors.fill: parent
        opacity: root.progress
        transform: Translate { y: (1 - root.progress) * Motion.revealRise }
    }

    SequentialAnimation {
        id: entrance
        PauseAnimation { duration: Motion.revealDelay(root.index) }
        NumberAnimation {
            target: root
            property: "progress"
            from: 0
            to: 1
            duration: Motion.revealSettleMs
            easing.type: Easing.OutCubic
        }
    }

    Component.onCompleted: {
        if (animated)
            entrance.start()
        else
            progress = 1
    }
}
