pragma ComponentBehavior: Bound
import QtQuick

// A text the shopper reads, read to screen readers too: Qt Quick leaves a
// plain Text out of the accessibility tree, so every text of the screens is
// one of these (a label, a price, a status, a message). A decorative text
// (emoji art) stays a plain Text marked `Accessible.ignored`.
Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: text === ""
}
