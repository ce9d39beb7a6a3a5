pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// An underlined deep-blue word that opens `address` in the system browser,
// by a click or, once reached with Tab, by Enter or Space.
ShopText {
    id: root

    required property string address

    textFormat: Text.PlainText
    color: Theme.deepBlue
    font: Theme.font(15, Font.Medium)
    topPadding: 6
    activeFocusOnTab: true
    Accessible.role: Accessible.Link
    Accessible.name: text

    function follow() { UrlOpener.open(root.address) }

    Keys.onReturnPressed: follow()
    Keys.onEnterPressed: follow()
    Keys.onSpacePressed: follow()

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        y: root.baselineOffset + 2
        height: 1
        color: root.color
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: root.follow() }
    FocusRing {
        visible: root.activeFocus
        cornerRadius: 4
    }
}
