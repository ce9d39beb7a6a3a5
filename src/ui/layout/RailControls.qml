pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// What a horizontal rail of tiles scrolls with besides dragging: a sideways
// wheel or touchpad swipe, Shift with the wheel, and two arrow buttons shown
// while the pointer is over the rail. A plain vertical wheel goes on to the
// page. Lay it over the rail's view as the view's sibling (it fills the view).
Item {
    id: root

    required property Flickable view
    // One tile and the gap after it.
    property real stride: 0
    // Whether the pointer is over the rail (its owner's hover).
    property bool hovered: false
    // Moves the arrows from the view's middle (onto the middle of the photos).
    property real arrowOffset: 0

    readonly property bool showsArrows: hovered || back.hovered || forward.hovered
    // Whether the shopper has scrolled the rail (dragged, wheeled or paged).
    property bool scrolled: false

    // One press of an arrow: about a view's width back (−1) or on (+1).
    function page(direction: int) {
        root.scrolled = true
        glide.stop()
        glide.to = scroll.pageTarget(direction)
        glide.start()
    }

    anchors.fill: view

    RailScroll {
        id: scroll
        target: root.view
        stride: root.stride
        onWheelScrolled: {
            root.scrolled = true
            glide.stop()
        }
    }

    // The side margin follows the window's width class; a view keeps its
    // contentX when it changes, which would leave an unscrolled rail's first
    // tile off its new margin. Such a rail starts at the new margin instead.
    Connections {
        target: root.view
        function onMovementStarted() { root.scrolled = true }
        function onLeftMarginChanged() {
            if (!root.scrolled)
                root.view.contentX = root.view.originX - root.view.leftMargin
        }
    }

    NumberAnimation {
        id: glide
        target: root.view
        property: "contentX"
        duration: 260
        easing.type: Easing.OutCubic
    }

    IconButton {
        id: back
        objectName: "railBack"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: root.arrowOffset
        visible: root.showsArrows && !root.view.atXBeginning
        iconName: "chevron-left"
        tooltip: "Прокрутить влево"
        background: Rectangle {
            radius: width / 2
            color: back.hovered ? Theme.background : Theme.surface
            border.width: 1
            border.color: Theme.lightBorder
        }
        onClicked: root.page(-1)
    }

    IconButton {
        id: forward
        objectName: "railForward"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: root.arrowOffset
        visible: root.showsArrows && !root.view.atXEnd
        iconName: "chevron-right"
        tooltip: "Прокрутить вправо"
        background: Rectangle {
            radius: width / 2
            color: forward.hovered ? Theme.background : Theme.surface
            border.width: 1
            border.color: Theme.lightBorder
        }
        onClicked: root.page(1)
    }
}
