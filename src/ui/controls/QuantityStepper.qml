pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// The cart quantity control: decrease, the value, increase. It never changes
// its own value; it reports value − 1 or value + 1 through onChanged and shows
// whatever the owner passes back. At 1 the decrease button is a bin and
// reports 0.
Rectangle {
    id: root

    property int value: 0
    property int min: 0
    property int max: 99
    property bool compact: false
    property bool filled: false
    signal changed(int value)

    readonly property bool canDecrease: StepperRules.canDecrease(value, min)
    readonly property bool canIncrease: StepperRules.canIncrease(value, max)
    readonly property string decreaseIcon: StepperRules.decreaseIcon(value)
    readonly property real buttonSide: compact ? 32 : 44
    readonly property real slotWidth: compact ? 26 : 36
    readonly property color foreground: filled ? "white" : Theme.greyText
    readonly property color valueColor: filled ? "white" : Theme.ink

    implicitWidth: buttonSide * 2 + slotWidth
    implicitHeight: buttonSide
    radius: compact ? 10 : 12
    color: filled ? Theme.primary : Theme.paleGrey

    StepperButton {
        id: decrease
        objectName: "decreaseButton"
        anchors.left: parent.left
        width: root.buttonSide
        height: root.buttonSide
        radius: root.compact ? 8 : 12
        iconName: root.decreaseIcon
        iconSize: root.compact ? 14 : 18
        iconColor: root.foreground
        filled: root.filled
        enabled: root.canDecrease
        tooltip: root.value > 1 ? "Уменьшить" : "Удалить"
        onClicked: root.changed(root.value - 1)
    }

    Item {
        id: valueSlot
        anchors.centerIn: parent
        width: root.slotWidth
        height: root.buttonSide
        clip: true

        DisplayText {
            id: outgoing
            anchors.centerIn: parent
            size: root.compact ? 14 : 16
            color: root.valueColor
            opacity: 0
        }
        DisplayText {
            id: current
            objectName: "valueText"
            anchors.centerIn: parent
            size: root.compact ? 14 : 16
            color: root.valueColor
            Component.onCompleted: text = String(root.value)
        }
        ParallelAnimation {
            id: swap
            NumberAnimation { target: outgoing; property: "opacity"; from: 1; to: 0; duration: 180; easing.type: Easing.OutCubic }
            NumberAnimation { target: outgoing; property: "scale"; from: 1; to: 0.6; duration: 180; easing.type: Easing.OutCubic }
            NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.OutCubic }
            NumberAnimation { target: current; property: "scale"; from: 0.6; to: 1; duration: 180; easing.type: Easing.OutCubic }
        }
        property int shown: root.value
        onShownChanged: {
            swap.stop()
            outgoing.text = current.text
            current.text = String(shown)
            swap.start()
        }
    }

    StepperButton {
        id: increase
        objectName: "increaseButton"
        anchors.right: parent.right
        width: root.buttonSide
        height: root.buttonSide
        radius: root.compact ? 8 : 12
        iconName: "plus"
        iconSize: root.compact ? 14 : 18
        iconColor: root.foreground
        filled: root.filled
        enabled: root.canIncrease
        tooltip: "Увеличить"
        onClicked: root.changed(root.value + 1)
    }
}
