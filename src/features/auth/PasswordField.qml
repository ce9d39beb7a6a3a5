pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A password field: the text hidden while `obscure`, an eye at its end that
// asks to show or hide it (the owner flips `obscure`), and no suggestions or
// typographic substitutions of what is typed.
InputField {
    id: root

    property bool obscure: true
    signal obscureToggled()

    echoMode: obscure ? TextInput.Password : TextInput.Normal
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhHiddenText
    trailing: IconButton {
        objectName: "revealButton"
        iconName: root.obscure ? "eye" : "eye-off"
        iconSize: 20
        iconColor: Theme.greyText
        tooltip: root.obscure ? "Показать пароль" : "Скрыть пароль"
        onClicked: root.obscureToggled()
    }
}
