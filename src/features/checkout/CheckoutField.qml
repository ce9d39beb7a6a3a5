pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A one-line field of the checkout form: Enter moves on to the next control,
// as the Tab key does.
InputField {
    id: root

    Accessible.name: label
    onAccepted: {
        const next = root.field.nextItemInFocusChain(true)
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason)
    }
}
