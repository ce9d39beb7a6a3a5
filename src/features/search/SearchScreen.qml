pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Router
import Shop.Features.Search

// The product search, "/search?q=…": the field in the glass top bar (focused
// at once when opened without a text), the history while too little is
// typed, then the skeleton, the error or the shop's answer. Enter searches
// at once, Esc clears the field and a second Esc goes back, Down moves from
// the field into the page, Ctrl+F comes back to the field.
FocusScope {
    id: root

    // The route's query.
    property string q: ""
    readonly property real barHeight: 64

    SearchModel {
        id: searchModel
        q: root.q
    }

    function focusField() {
        field.focusField()
    }
    function handleEscape() {
        if (searchModel.clearOrLeave())
            root.focusField()
        else
            Navigation.router.pop()
    }
    // Into the first thing the page offers to the keyboard: a history chip,
    // a category, a tile.
    function enterPage() {
        const body = searchModel.idle ? idle : results
        if (!body.visible)
            return
        const next = body.nextItemInFocusChain(true)
        for (let item = next; item; item = item.parent) {
            if (item === body) {
                next.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    Keys.onEscapePressed: root.handleEscape()

    Shortcut {
        sequence: "Ctrl+F"
        enabled: root.visible
        onActivated: {
            root.focusField()
            field.input.selectAll()
        }
    }

    // Opened without a text: the field takes the keyboard once the page is in
    // its window.
    Timer {
        interval: 60
        running: searchModel.focusOnOpen
        onTriggered: root.focusField()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    SearchIdle {
        id: idle
        objectName: "searchIdle"
        anchors.fill: parent
        visible: searchModel.idle
        topInset: root.barHeight
        history: searchModel.history
        onPicked: text => searchModel.pick(text)
        onClearRequested: searchModel.clearHistory()
    }

    BoundLoader {
        anchors.fill: parent
        active: searchModel.showsLoading
        visible: active
        sourceComponent: SearchSkeleton {
            objectName: "searchSkeleton"
            topInset: root.barHeight + 12
        }
    }

    BoundLoader {
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        active: searchModel.showsError
        visible: active
        sourceComponent: ErrorState {
            message: searchModel.errorText
            onRetry: searchModel.retry()
        }
    }

    SearchResults {
        id: results
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        visible: searchModel.showsResults
        search: searchModel
        topInset: root.barHeight
    }

    GlassAppBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: results.visible ? results : null
        titleSpacing: 8

        leading: IconButton {
            objectName: "backButton"
            iconName: "arrow-left"
            tooltip: "Назад"
            onClicked: Navigation.router.pop()
        }
        titleContent: SearchField {
            id: field
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(parent.width - 8, 760)
            text: searchModel.fieldText
            onEdited: text => searchModel.edit(text)
            onSubmitted: searchModel.submit()
            onCleared: searchModel.clear()
            onDownPressed: root.enterPage()
        }
    }
}
