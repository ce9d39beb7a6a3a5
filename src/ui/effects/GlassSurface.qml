pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// Frosted glass: what lies behind (in `backdrop`) blurred, a white tint, a
// sheen fading down from the top, an optional border, then the content.
// Without a backdrop or without shaders nothing is blurred, and the tint is
// opaque: unblurred content showing through would compete with the labels
// on the glass (ghost text behind them).
Item {
    id: root

    default property alias content: body.data
    property Item backdrop: null
    property real radius: 0
    property real blur: 18
    property real tintOpacity: 0.72
    property color borderColor: "transparent"
    property real borderWidth: 0
    property bool shadow: false
    property real padding: 0
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    readonly property bool frosted: blurLayer.active
    readonly property Item contentItem: body

    implicitWidth: (body.children.length > 0 ? body.children[0].implicitWidth : 0) + leftPadding + rightPadding
    implicitHeight: (body.children.length > 0 ? body.children[0].implicitHeight : 0) + topPadding + bottomPadding

    // Two soft layers following the rounded shape: a wide one well below and
    // a tight one just under the edge.
    SoftShadow {
        anchors.fill: parent
        visible: root.shadow
        radius: root.radius
        color: "#26111827"
        offsetY: 16
        blur: 32
    }
    SoftShadow {
        anchors.fill: parent
        visible: root.shadow
        radius: root.radius
        color: "#0A111827"
        offsetY: 2
        blur: 6
    }

    BackdropBlur {
        id: blurLayer
        anchors.fill: parent
        source: root.backdrop
        sigma: root.blur
        radius: root.radius
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "white"
        opacity: root.frosted ? root.tintOpacity : 1
    }

    Rectangle {
        // The sheen: white at 35 % at the top, gone at 35 % of the height.
        anchors.fill: parent
        radius: root.radius
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.35) }
            GradientStop { position: 0.35; color: Qt.rgba(1, 1, 1, 0) }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: root.borderWidth
        border.color: root.borderColor
        visible: root.borderWidth > 0
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: root.leftPadding
        anchors.rightMargin: root.rightPadding
        anchors.topMargin: root.topPadding
        anchors.bottomMargin: root.bottomPadding
    }
}
