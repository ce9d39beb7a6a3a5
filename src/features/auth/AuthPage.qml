pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router

// The frame of the sign-in and registration pages: a glass bar whose only
// control closes the page (back, or home when nothing lies under it), and one
// centred column at most 420 px wide with the shop's mark, the title and the
// form's items, which fill its width. The column scrolls when the window is
// shorter than the form.
Item {
    id: root

    property string title
    default property alias content: form.data
    readonly property real barHeight: 56

    function close() {
        const router = Navigation.router
        if (!router)
            return
        if (router.canPop)
            router.pop()
        else
            router.go(Routes.home())
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "authPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.height + root.barHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            width: Math.min(420, page.width - 32)
            x: (page.width - width) / 2
            // Centred in the room under the bar, or from the top when taller.
            y: root.barHeight + 24 + Math.max(0, (page.height - root.barHeight - 48 - height) / 2)
            spacing: 18

            ShopMark {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 56
            }
            DisplayText {
                width: parent.width
                size: 26
                text: root.title
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Column {
                id: form
                width: parent.width
                spacing: 14
            }
        }
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: page
        leading: IconButton {
            objectName: "closeButton"
            iconName: "close"
            tooltip: "Закрыть"
            onClicked: root.close()
        }
    }
}
