pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router

// The glass bar of the order pages: a back arrow (to the previous page, or
// home when there is none) and the title. Alt+Left and the mouse's back
// button do the same from anywhere in the window.
GlassAppBar {
    id: root

    leading: IconButton {
        objectName: "backButton"
        iconName: "arrow-left"
        tooltip: "Назад"
        onClicked: {
            const router = Navigation.router
            if (router.canPop)
                router.pop()
            else
                router.go(Routes.home())
        }
    }
}
