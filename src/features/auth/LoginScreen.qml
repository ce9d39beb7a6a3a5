pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router
import Shop.Features.Auth

// The sign-in page ("/login?next=…"): the shop site's e-mail and password, the
// refusal's message under the fields, the busy button, and the links to the
// site's forgotten-password page and to registration (keeping `next`). Once
// signed in the page leads on to `next` (only a page of this application) or
// home. Enter in either field signs in; what was typed stays on a refusal.
AuthPage {
    id: root

    // The route's "next": where to go once signed in.
    property string next

    title: "Вход"

    function submit() {
        // The router and the destination are read now: the page may be gone
        // by the time the answer comes.
        const router = Navigation.router
        const target = model.target
        model.submit(emailField.text, passwordField.text).then(result => {
            if (result.ok && router && router.routeName === "login")
                router.replace(target)
        })
    }

    LoginModel {
        id: model
        next: root.next
    }

    ShopText {
        width: parent.width
        text: "Тот же аккаунт, что на сайте магазина."
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.greyText
        font: Theme.font(15)
    }

    InputField {
        id: emailField
        objectName: "emailField"
        width: parent.width
        label: "Почта"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        errorText: model.emailError
        Accessible.name: "Почта"
        onAccepted: root.submit()
    }

    PasswordField {
        id: passwordField
        objectName: "passwordField"
        width: parent.width
        label: "Пароль"
        obscure: model.obscure
        errorText: model.passwordError
        Accessible.name: "Пароль"
        onObscureToggled: model.obscure = !model.obscure
        onAccepted: root.submit()
    }

    AlertText {
        objectName: "formError"
        width: parent.width
        text: model.error
        font: Theme.font(14, Font.Medium)
    }

    GlowButton {
        objectName: "submitButton"
        width: parent.width
        text: "Войти"
        busy: model.loading
        onClicked: root.submit()
    }

    Column {
        width: parent.width
        spacing: 2

        TextButton {
            objectName: "forgotButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Забыли пароль?"
            onClicked: UrlOpener.open(model.forgotPasswordUrl)
        }
        TextButton {
            objectName: "registerLink"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Нет аккаунта? Зарегистрироваться"
            onClicked: Navigation.router.replace(model.registerRoute)
        }
    }

    FormFocus {
        page: root
        target: emailField
    }

    // The e-mail used last on this machine is offered, selected, so typing
    // replaces it.
    Component.onCompleted: {
        if (model.lastEmail !== "") {
            emailField.text = model.lastEmail
            emailField.field.selectAll()
        }
    }
}
