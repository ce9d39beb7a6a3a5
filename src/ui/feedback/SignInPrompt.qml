pragma ComponentBehavior: Bound
import QtQuick
import Shop.Router
import Shop.Ui

// What a guest sees on an account-only screen: sign in or register, then come
// back to `next`. The routes are handed to the owner (onPushRequested), which
// pushes them onto the navigation stack so that Back returns here.
EmptyState {
    id: root

    property string next
    readonly property string loginRoute: Routes.login(next)
    readonly property string registerRoute: Routes.registration(next)
    signal pushRequested(string route)

    emoji: "👋"

    Column {
        spacing: 6

        GlowButton {
            objectName: "signInButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            text: "Войти"
            onClicked: root.pushRequested(root.loginRoute)
        }
        TextButton {
            objectName: "registerButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Зарегистрироваться"
            onClicked: root.pushRequested(root.registerRoute)
        }
    }
}
