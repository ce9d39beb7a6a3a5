pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A failed load: the error's message and "Повторить", which asks the owner to
// load again (onRetry).
EmptyState {
    id: root

    property string message
    // The owner's load is under way (its loader's busy): the button shows that
    // it is working and asks nothing more until the answer is in.
    property bool busy: false
    signal retry()

    emoji: "🔌"
    title: "Не получилось загрузить"
    text: message

    OutlinedButton {
        objectName: "retryButton"
        text: root.busy ? "Загружаем…" : "Повторить"
        iconName: root.busy ? "" : "refresh"
        enabled: !root.busy
        leftPadding: root.busy ? 42 : 18
        onClicked: root.retry()

        Spinner {
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            color: Theme.mutedText
            visible: root.busy
        }
    }
}
