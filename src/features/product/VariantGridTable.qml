pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Product

// The table of the variant sheet: the second choice group's values across the
// top, the first group's down the side, a quantity cell at each crossing. It
// holds the keys itself (the cells only draw): the arrows move the current
// cell, digits and Backspace type into it, - and + step it, Enter submits.
FocusScope {
    id: root

    required property VariantGridModel model
    readonly property real cellWidth: 112
    readonly property real cellHeight: 76
    readonly property real headWidth: 72
    readonly property real gap: 6

    // The current cell's place, for the scroller around the table.
    signal cellShown(real x, real width)
    signal submitted()

    width: headWidth + root.model.columns.length * (cellWidth + gap)
    height: 28 + root.model.rows.length * (cellHeight + gap)
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: root.model.rowAxis + " и " + root.model.columnAxis

    onActiveFocusChanged: if (activeFocus && root.model.current < 0) root.model.move(0, 0)

    Connections {
        target: root.model
        function onCurrentChanged() {
            const columns = root.model.columns.length
            if (root.model.current >= 0 && columns > 0)
                root.cellShown(root.headWidth + (root.model.current % columns) * (root.cellWidth + root.gap),
                               root.cellWidth)
        }
    }

    Keys.onPressed: event => {
        const key = event.key
        if (key === Qt.Key_Left) root.model.move(-1, 0)
        else if (key === Qt.Key_Right) root.model.move(1, 0)
        else if (key === Qt.Key_Up) root.model.move(0, -1)
        else if (key === Qt.Key_Down) root.model.move(0, 1)
        else if (key >= Qt.Key_0 && key <= Qt.Key_9) root.model.typeDigit(key - Qt.Key_0)
        else if (key === Qt.Key_Backspace || key === Qt.Key_Delete) root.model.erase()
        else if (key === Qt.Key_Plus || key === Qt.Key_Equal) root.model.change(root.model.current, 1)
        else if (key === Qt.Key_Minus) root.model.change(root.model.current, -1)
        else if (key === Qt.Key_Return || key === Qt.Key_Enter) root.submitted()
        else return
        event.accepted = true
    }

    // The corner: the group that runs down (the other one heads the columns).
    ShopText {
        width: root.headWidth - 8
        height: 28
        verticalAlignment: Text.AlignVCenter
        text: root.model.rowAxis
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.mutedText
        font: Theme.font(11, Font.Medium)
    }

    Repeater {
        model: root.model.columns
        delegate: ShopText {
            required property int index
            required property string modelData
            x: root.headWidth + index * (root.cellWidth + root.gap)
            width: root.cellWidth
            height: 28
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: modelData
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink
            font: Theme.font(13, Font.DemiBold)
        }
    }

    Repeater {
        model: root.model.rows
        delegate: ShopText {
            required property int index
            required property string modelData
            y: 28 + index * (root.cellHeight + root.gap)
            width: root.headWidth - 8
            height: root.cellHeight
            verticalAlignment: Text.AlignVCenter
            text: modelData
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink
            font: Theme.font(13, Font.DemiBold)
        }
    }

    // By count: a typed digit changes a cell's text, not the cells.
    Repeater {
        model: root.model.cells.length
        delegate: Rectangle {
            id: cell
            required property int index
            readonly property var entry: root.model.cells[index] ?? ({})
            readonly property bool open: entry.enabled ?? false
            readonly property bool isCurrent: index === root.model.current
            readonly property int columns: Math.max(1, root.model.columns.length)

            objectName: "gridCell"
            x: root.headWidth + (index % columns) * (root.cellWidth + root.gap)
            y: 28 + Math.floor(index / columns) * (root.cellHeight + root.gap)
            width: root.cellWidth
            height: root.cellHeight
            radius: 10
            color: !open ? Theme.paleGrey : (entry.quantity > 0 ? Theme.paleBlue : Theme.surface)
            border.width: isCurrent ? 2 : 1
            border.color: isCurrent ? Theme.primary : Theme.lightBorder
            Accessible.role: Accessible.Cell
            Accessible.name: entry.name ?? ""
            Accessible.focused: isCurrent && root.activeFocus

            FocusRing {
                visible: cell.isCurrent && root.activeFocus
                cornerRadius: 10
            }

            StepperButton {
                anchors.left: parent.left
                anchors.leftMargin: 4
                y: 6
                visible: cell.open
                width: 26
                height: 26
                radius: 8
                iconSize: 14
                iconName: "minus"
                tooltip: "Меньше"
                enabled: (cell.entry.quantity ?? 0) > 0
                onClicked: root.model.change(cell.index, -1)
            }
            ShopText {
                objectName: "gridQuantity"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                text: cell.open ? String(cell.entry.quantity) : "—"
                textFormat: Text.PlainText
                color: cell.open && cell.entry.quantity > 0 ? Theme.ink : Theme.mutedText
                font: Theme.font(17, Font.Bold)
            }
            StepperButton {
                anchors.right: parent.right
                anchors.rightMargin: 4
                y: 6
                visible: cell.open
                width: 26
                height: 26
                radius: 8
                iconSize: 14
                iconName: "plus"
                tooltip: "Больше"
                enabled: (cell.entry.quantity ?? 0) < (cell.entry.limit ?? 0)
                onClicked: root.model.change(cell.index, 1)
            }
            ShopText {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 5
                horizontalAlignment: Text.AlignHCenter
                text: cell.entry.stock ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: cell.open ? Theme.greyText : Theme.mutedText
                font: Theme.font(11)
            }

            MouseArea {
                anchors.fill: parent
                z: -1
                enabled: cell.open
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    root.model.select(cell.index)
                    root.forceActiveFocus(Qt.MouseFocusReason)
                }
            }
        }
    }
}
