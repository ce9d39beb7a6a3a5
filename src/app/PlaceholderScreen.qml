pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// Stands in for a screen that is not part of the program, and is the page of
// a location that matches no route ("error").
Page {
    id: placeholder

    property string routeName
    property string location
    property var params: ({})

    signal homeRequested()

    readonly property bool notFound: routeName === "error"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 22
            font.weight: Font.DemiBold
            text: placeholder.notFound ? "Страница не найдена" : "Раздел скоро появится"
        }
        Label {
            objectName: "placeholderDetails"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            opacity: 0.7
            text: placeholder.notFound
                  ? "По адресу «" + placeholder.location + "» ничего нет."
                  : "Экран «" + placeholder.routeName + "» для адреса «" + placeholder.location + "» ещё не готов."
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "На главную"
            onClicked: placeholder.homeRequested()
        }
    }
}
