pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router
import Shop.Features.Auth

// The registration page ("/register?next=…"): name, e-mail, an optional
// phone and a password, the consent to the documents and to advertising mail,
// the server's message for each field under it, the refusal above the button,
// and the link back to sign-in (keeping `next`). Once registered the page
// leads on to `next` (only a page of this application) or home. Enter in any
// field submits; what was typed stays on a refusal.
AuthPage {
    id: root

    property string next

    title: "Регистрация"

    function submit() {
        const router = Navigation.router
        const target = model.target
        model.submit(nameField.text, emailField.text, phoneField.text, passwordField.text).then(result => {
            if (result.ok && router && router.routeName === "register")
                router.replace(target)
        })
    }

    RegisterModel {
        id: model
        next: root.next
    }

    InputField {
        id: nameField
        objectName: "nameField"
        width: parent.width
        label: "Имя"
        errorText: model.nameError
        Accessible.name: "Имя"
        onAccepted: root.submit()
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

    InputField {
        id: phoneField
        objectName: "phoneField"
        width: parent.width
        label: "Телефон (необязательно)"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        errorText: model.phoneError
        Accessible.name: "Телефон"
        onAccepted: root.submit()
    }

    PasswordField {
        id: passwordField
        objectName: "passwordField"
        width: parent.width
        label: "Пароль (от 8 символов)"
        obscure: model.obscure
        errorText: model.passwordError
        Accessible.name: "Пароль"
        onObscureToggled: model.obscure = !model.obscure
        onAccepted: root.submit()
    }

    ConsentCheck {
        width: parent.width
        checked: model.consent
        termsUrl: model.termsUrl
        privacyUrl: model.privacyUrl
        onToggled: ticked => model.consent = ticked
    }

    CheckField {
        id: marketingBox
        objectName: "marketingBox"
        width: parent.width
        text: "Получать письма об акциях (необязательно)"
        checked: model.marketing
        onToggled: model.marketing = marketingBox.checked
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
        text: "Создать аккаунт"
        busy: model.loading
        onClicked: root.submit()
    }

    TextButton {
        objectName: "loginLink"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Уже есть аккаунт? Войти"
        onClicked: Navigation.router.replace(model.loginRoute)
    }

    FormFocus {
        page: root
        target: nameField
    }
}
