import QtQuick

// Which sections of a scrolling page are near enough to make their content
// (a rail its tiles): those within half a screen below the view, or above
// it. `column` is the page's column of sections inside the content of
// `view`, under the page's top padding. Until the page has laid the column
// out, the column and its sections stand at the top for a moment, where
// everything would look near: a position counts only once both are placed.
QtObject {
    required property Flickable view
    required property Item column

    // How far down the page content is made: half a screen below the view.
    readonly property real preparedTo: view.contentY + 1.5 * view.height

    // Whether the section at `y` in the column is that near.
    function near(y: real): bool {
        return y > 0 && column.y > 0 && column.y + y < preparedTo
    }
}
