import QtQuick

// Whether a list or grid is scrolling: it is moving, or its content moved
// within the last 150 ms (wheel steps and keys move it without "moving").
// Tiles passing under a resting pointer meanwhile are not lifted: each lift
// would paint its tile anew, and the pointer is not pointing at them.
QtObject {
    id: root

    required property Flickable view
    readonly property bool scrolling: view.moving || stepped

    // Set at each move and cleared once the content has kept still for
    // 150 ms; never cleared in between, so the tiles see one change.
    property bool stepped: false
    property Timer quiet: Timer {
        interval: 150
        onTriggered: root.stepped = false
    }
    property Connections moves: Connections {
        target: root.view
        function onContentYChanged() { root.moved() }
        function onContentXChanged() { root.moved() }
    }

    function moved() {
        root.stepped = true
        root.quiet.restart()
    }
}
