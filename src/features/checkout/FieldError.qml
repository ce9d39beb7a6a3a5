import QtQuick
import Shop.Ui

// A small red line with a refused field's message; takes no room without one.
Text {
    property string message

    visible: message !== ""
    text: message
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    leftPadding: 14
    color: Theme.error
    font: Theme.font(12, Font.Medium)
}
