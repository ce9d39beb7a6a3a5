pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui

// "★ 4,5 · 12 отзывов"; takes no space at all when there are no reviews.
Item {
    id: root

    property real rating: 0
    property int count: 0

    readonly property string ratingLabel: Formatting.rating(rating)
    readonly property string countLabel: " · " + Formatting.plural(count, "отзыв", "отзыва", "отзывов")

    visible: count > 0
    // Read as one line; its parts are drawn for the eye.
    Accessible.role: Accessible.StaticText
    Accessible.name: "Рейтинг " + ratingLabel + ", " + Formatting.plural(count, "отзыв", "отзыва", "отзывов")
    implicitWidth: count > 0 ? row.implicitWidth : 0
    implicitHeight: count > 0 ? row.implicitHeight : 0

    Row {
        id: row
        spacing: 0

        SiteIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "star-solid"
            size: 13
            color: Theme.amber
        }
        Item { width: 3; height: 1 }
        Text {
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: root.ratingLabel
            textFormat: Text.PlainText
            color: Theme.ink
            font: Theme.font(12, Font.Bold)
        }
        Text {
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: root.countLabel
            textFormat: Text.PlainText
            color: Theme.greyText
            font: Theme.font(12)
        }
    }
}
