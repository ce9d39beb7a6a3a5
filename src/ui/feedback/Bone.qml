import QtQuick
import QtQuick.Layouts
import Shop.Ui

// A pale-grey placeholder block. Without a width of its own it is as wide as
// it may be: its column's width, or the layout's. Inside a Skeleton it shows
// the part of the skeleton's bright band that crosses it.
Rectangle {
    id: bone

    // The skeleton this bone lies in (the nearest one up), or none.
    property Skeleton skeleton: null

    width: parent ? parent.width : 0
    implicitHeight: 16
    radius: 8
    color: Theme.paleGrey
    Layout.fillWidth: true

    function findSkeleton() {
        let item = bone.parent
        while (item && !(item instanceof Skeleton))
            item = item.parent
        bone.skeleton = item
    }
    Component.onCompleted: findSkeleton()
    onParentChanged: findSkeleton()

    // Clipped to the bone's box: past its rounded corners the band is light
    // on a light page and shows next to nothing.
    Item {
        visible: !!bone.skeleton
        anchors.fill: parent
        clip: true

        Rectangle {
            // Read each time the band moves, so a bone that moves is followed too.
            x: bone.skeleton ? bone.skeleton.band.x - bone.mapToItem(bone.skeleton, 0, 0).x : 0
            width: bone.skeleton ? bone.skeleton.band.y - bone.skeleton.band.x : 0
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.paleGrey }
                GradientStop { position: 0.5; color: "#FFFFFF" }
                GradientStop { position: 1; color: Theme.paleGrey }
            }
        }
    }
}
