import QtQuick
import QtQuick.Window
import Shop.Widgets
import Shop.State
import Shop.App

Window {
    id: window
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: "Магазин"
    color: Theme.background

    RouterView {
        anchors.fill: parent
        router: App.router
        shellComponent: Component {
            HomeShell {}
        }
        // Pages over the shell show their own toasts.
        pageFrame: Component {
            ToastHost {}
        }
    }
}
