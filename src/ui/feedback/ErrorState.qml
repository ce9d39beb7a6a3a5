pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A failed load: the error's message and "Повторить", which asks the owner to
// load again (onRetry).
EmptyState {
    id: root

    property string message
    signal retry()

    emoji: "🔌"
    title: "Не получилось загрузить"
    text: message

    OutlinedButton {
        objectName: "retryButton"
        text: "Повторить"
        iconName: "refresh"
        onClicked: root.retry()
    }
}
