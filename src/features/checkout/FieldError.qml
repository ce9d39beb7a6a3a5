import QtQuick
import Shop.Ui

// A small red line with a refused field's message; takes no room without one.
AlertText {
    property string message

    text: message
    leftPadding: 14
}
