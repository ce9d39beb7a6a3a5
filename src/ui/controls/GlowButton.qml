pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The primary call to action: a blue gradient with the brand glow and a light
// streak; flat grey while disabled or busy, with a spinner while busy.
Item {
    id: root

    property string text
    property string iconName
    property bool busy: false
    readonly property bool active: enabled && !busy
    readonly property bool down: press.pressed
    signal clicked()

    implicitWidth: Math.max(160, label.implicitWidth + 48)
    implicitHeight: 52
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    function activate() {
        if (root.active)
            root.clicked()
    }

    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onSpacePressed: activate()

    Item {
        id: face
        anchors.fill: parent
        scale: press.pressed ? 0.98 : 1
        Behavior on scale { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }

        Repeater {
            model: Brand.glow()
            SoftShadow {
                required property var modelData
                anchors.fill: parent
                opacity: root.active ? 1 : 0
                visible: opacity > 0
                color: modelData.color
                offsetX: modelData.x
                offsetY: modelData.y
                blur: modelData.blur
                spread: modelData.spread
                radius: 14
                Behavior on opacity { NumberAnimation { duration: 200 } }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.border
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            opacity: root.active ? 1 : 0
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.primary }
                GradientStop { position: 1; color: Theme.primaryLow }
            }
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: "white"
            opacity: root.active && hover.hovered ? (press.pressed ? 0.04 : 0.1) : 0
        }
        ButtonLabel {
            id: label
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            opacity: root.busy ? 0 : 1
            text: root.text
            iconName: root.iconName
            color: "white"
            font: Theme.font(16, Font.Bold)
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Spinner {
            anchors.centerIn: parent
            size: 20
            stroke: 2
            opacity: root.busy ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        FocusRing { visible: root.activeFocus; cornerRadius: 14; face: Theme.primary }
    }
    HoverHandler {
        id: hover
        cursorShape: root.active ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: root.activate()
    }
}
