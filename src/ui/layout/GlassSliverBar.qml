import QtQuick
import Shop.Ui

// The top bar of a page that scrolls under it (the home page's, 64 px tall
// there): the same frosted bar, pinned over its scroll view, with its own
// toolbar height.
GlassAppBar {
    toolbarHeight: 56
}
