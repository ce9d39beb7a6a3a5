import QtQuick
import QtQuick.Window
import Shop.Ui
import Shop.Router
import Shop.App
import Shop.Providers

// One window of the client. The application root makes it with a router of
// its own (one per window); the state it shows is the application's, shared
// by every window. Its items reach the router as `Navigation.router`.
Window {
    id: window
    required property Router router

    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: "Магазин"
    color: Theme.background

    RouterView {
        id: routerView
        anchors.fill: parent
        router: window.router
        shellComponent: Component {
            HomeShell {}
        }
        // Pages over the shell show their own toasts.
        pageFrame: Component {
            ToastHost {}
        }
    }

    // What the shared state has to tell the shopper unasked (a session the
    // shop ended, a cart merge that failed or could not take every unit)
    // shows on the page in front.
    Connections {
        target: App
        function onNotice(text: string, error: bool) {
            Toast.show(routerView.frontItem(), text, error ? ToastTone.Error : ToastTone.Info)
        }
    }

    // Ctrl+F opens the search from anywhere, its field focused. The home
    // page opens the search field of its own bar, and the search page
    // returns to its field: there they take the key.
    Shortcut {
        sequence: "Ctrl+F"
        enabled: window.router.routeName !== "home" && window.router.routeName !== "search"
        onActivated: window.router.push(Routes.search())
    }

    // Ctrl+N opens another window on the home page, Ctrl+W closes this one
    // (the last one closing ends the program), Ctrl+Q ends the program.
    Shortcut {
        sequence: "Ctrl+N"
        onActivated: window.router.openInNewWindow(Routes.home())
    }
    Shortcut {
        sequence: "Ctrl+W"
        onActivated: window.close()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: Qt.quit()
    }

    // F1 (or Ctrl+?) lists the shortcuts; the dialog takes the keys and
    // gives them back on Esc.
    ShortcutsDialog {
        id: shortcutsHelp
    }
    Shortcut {
        sequences: KeyboardShortcuts.sequences("help")
        onActivated: if (!shortcutsHelp.visible) shortcutsHelp.open()
    }
}
