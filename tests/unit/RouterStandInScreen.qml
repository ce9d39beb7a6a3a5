import QtQuick

// Stands in for a ready screen in the router's view test, which links none
// of the real screens: it takes the parameters a ready screen is given.
Item {
    property string slug
    property var id
    property bool placed
}
