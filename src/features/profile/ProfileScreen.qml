pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router
import Shop.Features.Profile

// The account tab: a spinner while the session is restored, the guest's
// invitation to sign in, or the signed-in shopper's card and the three menus
// (the account's screens, the shop's web pages, signing out), with the site's
// host and the build at the bottom. Signing out asks first; once the session
// is a guest's the tab shows the invitation by itself.
Item {
    id: root

    readonly property real barHeight: 56

    ProfileModel {
        id: model
    }

    function open(entry) {
        if (entry.route !== undefined)
            Navigation.router.push(entry.route)
        else if (entry.url !== undefined)
            UrlOpener.open(entry.url)
        else
            signOutDialog.open()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Spinner {
        objectName: "profileSpinner"
        anchors.centerIn: parent
        visible: model.loading
        size: 32
        stroke: 2
        color: Theme.primary
    }

    SignInPrompt {
        objectName: "profileSignIn"
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        anchors.bottomMargin: WindowMetrics.navInset
        visible: !model.loading && !model.signedIn
        title: "Войдите в аккаунт"
        text: "Заказы, адреса и баллы — под вашим аккаунтом с сайта. Корзина и избранное гостя переедут в него сами."
        next: model.returnRoute
        onPushRequested: route => Navigation.router.push(route)
    }

    Flickable {
        id: page
        objectName: "profilePage"
        anchors.fill: parent
        visible: model.signedIn
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column1 {
            id: content
            x: WindowMetrics.inset
            width: page.width - 2 * WindowMetrics.inset

            Column {
                topPadding: root.barHeight + 12
                bottomPadding: WindowMetrics.navInset + 16
                spacing: 14

                ProfileCard {
                    objectName: "profileCard"
                    width: parent.width
                    name: model.name
                    email: model.email
                    emailVerified: model.emailVerified
                    avatarLetter: model.avatarLetter
                    bonusBalance: model.bonusBalance
                }
                ProfileMenu {
                    objectName: "accountMenu"
                    width: parent.width
                    entries: model.accountMenu
                    onActivated: entry => root.open(entry)
                }
                ProfileMenu {
                    objectName: "shopLinksMenu"
                    width: parent.width
                    entries: model.shopLinks
                    onActivated: entry => root.open(entry)
                }
                ProfileMenu {
                    objectName: "signOutMenu"
                    width: parent.width
                    entries: model.signOutMenu
                    onActivated: entry => root.open(entry)
                }
                ShopText {
                    objectName: "profileFooter"
                    width: parent.width
                    topPadding: 4
                    horizontalAlignment: Text.AlignHCenter
                    text: model.footer
                    textFormat: Text.PlainText
                    color: Theme.mutedText
                    font: Theme.font(12)
                }
            }
        }
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        title: model.title
        titleSpacing: WindowMetrics.inset
        backdrop: model.signedIn ? page : null
    }

    DialogFrame {
        id: signOutDialog
        objectName: "signOutDialog"
        title: "Выйти из аккаунта?"
        rejectText: "Отмена"
        acceptText: "Выйти"
        destructive: true
        // Only the confirm button signs out; Esc, a click outside and
        // "Отмена" leave the shopper signed in.
        onAccepted: model.signOut().then(result => {
            if (!result.ok)
                Toast.show(root, result.message, ToastTone.Error)
        })
    }
}
