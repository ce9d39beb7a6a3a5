pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// A message the shopper must hear as soon as it shows (a field's error, a
// refused sign-in): red text that screen readers take as an alert, spoken
// when it appears and again when it changes. Hidden while empty.
Text {
    visible: text !== ""
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: Theme.error
    font: Theme.font(12, Font.Medium)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
}
