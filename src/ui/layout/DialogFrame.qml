pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
// The Basic style does not re-export Overlay; its attached properties live
// in the templates module.
import QtQuick.Templates as T
import QtQuick.Layouts
import Shop.Ui

// The theme's modal dialog: a white card with corner radius 24, the title in
// the headline style, the content, and, when their texts are given, a cancel
// and a confirm button. Esc and a click outside close it.
Dialog {
    id: root

    property string acceptText
    property string rejectText
    property bool destructive: false

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    modal: true
    padding: 24
    topPadding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    font: Theme.font(15)

    T.Overlay.modal: Rectangle { color: "#660F172A" }

    // Opened, the keys go to the first control of the content or, in a
    // confirmation, to its safe button (the one that cancels); closed, back
    // to where they were. Read through an item of the dialog: it is in the
    // window from the moment the dialog starts to open, before it takes the
    // keys.
    PopupFocus {
        id: keys
        content: root.contentItem
        fallback: root.rejectText !== "" ? rejectButton : confirmButton
    }
    onAboutToShow: keys.remember(footerItem.Window.activeFocusItem)
    onOpened: keys.enter()
    onClosed: keys.giveBack()

    background: Item {
        SoftShadow {
            anchors.fill: parent
            color: "#33111827"
            radius: 24
            blur: 32
            offsetY: 16
        }
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: Theme.surface
        }
    }
    header: DisplayText {
        heading: 1
        visible: root.title !== ""
        size: 20
        text: root.title
        wrapMode: Text.Wrap
        topPadding: 24
        leftPadding: 24
        rightPadding: 24
        bottomPadding: 4
    }
    footer: Item {
        id: footerItem
        // Read from the texts, not from `visible`: that is false while the
        // dialog is closed, so the dialog would measure itself without them.
        readonly property bool hasButtons: root.acceptText !== "" || root.rejectText !== ""
        visible: hasButtons
        implicitHeight: hasButtons ? buttons.implicitHeight + 24 : 0

        RowLayout {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 24
            anchors.topMargin: 0
            spacing: 10

            OutlinedButton {
                id: rejectButton
                Layout.fillWidth: true
                Layout.preferredWidth: 1   // equal halves, whatever the labels
                visible: root.rejectText !== ""
                text: root.rejectText
                onClicked: root.reject()
            }
            FilledButton {
                id: confirmButton
                Layout.fillWidth: true
                Layout.preferredWidth: 1   // equal halves, whatever the labels
                visible: root.acceptText !== ""
                text: root.acceptText
                background: Rectangle {
                    radius: 12
                    color: root.destructive ? (confirmButton.hovered ? "#B91C1C" : Theme.error)
                                            : (confirmButton.hovered ? Theme.deepBlue : Theme.primary)
                }
                onClicked: root.accept()
            }
        }
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 160; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 160; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120; easing.type: Easing.InCubic }
    }
}
