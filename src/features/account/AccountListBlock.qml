pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// One block of the addresses screen: a spinner while the list loads, the
// error with "Повторить", the hint when the list is empty, or one card per row.
Column {
    id: root

    property bool loading: false
    property bool failed: false
    property string errorText
    property var rows: []
    property string hint
    property string icon
    property string removeLabel
    signal retry()
    signal removeRequested(var row)

    spacing: 10

    Item {
        visible: root.loading
        width: root.width
        height: 96
        Spinner {
            anchors.centerIn: parent
            size: 28
            stroke: 2
            color: Theme.primary
        }
    }

    ErrorState {
        visible: root.failed && !root.loading
        width: root.width
        message: root.errorText
        onRetry: root.retry()
    }

    Panel {
        objectName: "listHint"
        visible: !root.loading && !root.failed && root.rows.length === 0
        width: root.width
        ShopText {
            width: parent.width
            text: root.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.greyText
            font: Theme.font(13)
        }
    }

    Repeater {
        model: !root.loading && !root.failed ? root.rows : []
        delegate: AccountCard {
            required property var modelData
            objectName: "accountCard"
            width: root.width
            icon: root.icon
            heading: modelData.heading
            detail: modelData.detail
            isDefault: modelData.isDefault
            removeLabel: root.removeLabel
            onRemoveRequested: root.removeRequested(modelData)
        }
    }
}
