pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Router
import Shop.Features.Profile
import Shop.Features.Auth

// The profile settings ("/settings"): the profile form (name, phone, e-mail,
// consent to advertising mail) and the password form, each with its own busy
// state and its own field errors under its fields; the server's message as a
// toast. The profile fields start from the profile held when the page opens
// and keep what is typed. Enter in a field submits that field's form.
Item {
    id: root

    readonly property real barHeight: 56

    SettingsModel {
        id: model
    }

    function saveProfile() {
        model.saveProfile(nameField.text, phoneField.text, emailField.text, marketingSwitch.checked)
    }
    function savePassword() {
        model.savePassword(currentField.text, newField.text, repeatField.text)
    }
    function back() {
        const router = Navigation.router
        if (router.canPop)
            router.pop()
        else
            router.go(Routes.home())
    }

    Connections {
        target: model
        function onProfileSaved() { Toast.show(root, "Сохранено", ToastTone.Success) }
        function onProfileRefused(message: string) { Toast.show(root, message, ToastTone.Error) }
        function onPasswordSaved() {
            currentField.text = ""
            newField.text = ""
            repeatField.text = ""
            Toast.show(root, "Пароль изменён", ToastTone.Success)
        }
        function onPasswordRefused(message: string) { Toast.show(root, message, ToastTone.Error) }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    SignInPrompt {
        objectName: "settingsSignIn"
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        visible: !model.signedIn
        title: "Настройки — в аккаунте"
        text: "Войдите, чтобы менять имя, почту, телефон и пароль."
        next: model.settingsRoute
        onPushRequested: route => Navigation.router.push(route)
    }

    Flickable {
        id: page
        objectName: "settingsPage"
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
                bottomPadding: 32
                spacing: 16

                SettingsPanel {
                    objectName: "profileForm"
                    width: parent.width
                    title: "Профиль"

                    InputField {
                        id: nameField
                        objectName: "nameField"
                        width: parent.width
                        label: "Имя"
                        text: model.initialName
                        errorText: model.nameError
                        Accessible.name: "Имя"
                        onAccepted: root.saveProfile()
                    }
                    InputField {
                        id: phoneField
                        objectName: "phoneField"
                        width: parent.width
                        label: "Телефон"
                        text: model.initialPhone
                        inputMethodHints: Qt.ImhDialableCharactersOnly
                        errorText: model.phoneError
                        Accessible.name: "Телефон"
                        onAccepted: root.saveProfile()
                    }
                    InputField {
                        id: emailField
                        objectName: "emailField"
                        width: parent.width
                        label: "Почта"
                        text: model.initialEmail
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        errorText: model.emailError
                        Accessible.name: "Почта"
                        onAccepted: root.saveProfile()
                    }
                    SwitchField {
                        id: marketingSwitch
                        objectName: "marketingSwitch"
                        width: parent.width
                        text: "Получать письма об акциях"
                        checked: model.initialMarketing
                        Accessible.name: text
                    }
                    ShopText {
                        width: parent.width
                        topPadding: -10
                        rightPadding: 60
                        text: "Согласие на рекламную рассылку, можно отозвать в любой момент"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.greyText
                        font: Theme.font(13)
                    }
                    GlowButton {
                        objectName: "saveProfileButton"
                        width: parent.width
                        text: "Сохранить"
                        busy: model.savingProfile
                        onClicked: root.saveProfile()
                    }
                }

                SettingsPanel {
                    objectName: "passwordForm"
                    width: parent.width
                    title: "Смена пароля"

                    InputField {
                        id: currentField
                        objectName: "currentPasswordField"
                        width: parent.width
                        label: "Текущий пароль"
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        errorText: model.currentPasswordError
                        Accessible.name: "Текущий пароль"
                        onAccepted: root.savePassword()
                    }
                    InputField {
                        id: newField
                        objectName: "newPasswordField"
                        width: parent.width
                        label: "Новый пароль (от 8 символов)"
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        errorText: model.newPasswordError
                        Accessible.name: "Новый пароль"
                        onAccepted: root.savePassword()
                    }
                    InputField {
                        id: repeatField
                        objectName: "repeatPasswordField"
                        width: parent.width
                        label: "Ещё раз"
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        errorText: model.repeatPasswordError
                        Accessible.name: "Новый пароль ещё раз"
                        onAccepted: root.savePassword()
                    }
                    OutlinedButton {
                        objectName: "savePasswordButton"
                        width: parent.width
                        text: model.savingPassword ? "Сохраняем…" : "Изменить пароль"
                        enabled: !model.savingPassword
                        onClicked: root.savePassword()
                    }
                }

                SettingsPanel {
                    objectName: "alertsForm"
                    width: parent.width
                    title: "Уведомления"

                    SwitchField {
                        objectName: "favoriteAlertsSwitch"
                        width: parent.width
                        text: "Избранное подешевело или снова в наличии"
                        checked: model.favoriteAlerts
                        Accessible.name: text
                        onToggled: model.favoriteAlerts = checked
                    }
                    ShopText {
                        width: parent.width
                        topPadding: -10
                        rightPadding: 60
                        text: "Уведомление на рабочем столе, пока окно магазина не на переднем плане"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.greyText
                        font: Theme.font(13)
                    }
                }
            }
        }
    }

    GlassAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        title: "Настройки профиля"
        backdrop: model.signedIn ? page : null
        leading: IconButton {
            objectName: "backButton"
            iconName: "arrow-left"
            tooltip: "Назад"
            onClicked: root.back()
        }
    }

    FormFocus {
        page: root
        target: model.signedIn ? nameField : null
    }
}
