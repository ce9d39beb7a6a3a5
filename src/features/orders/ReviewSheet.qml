pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Shop.Ui
import Shop.Features.Orders

// "Отзыв о товаре" for one ordered product: stars, the review text,
// advantages and disadvantages, and the consent to publish under the
// shopper's name. `sent` fires once the shop accepted the review, then the
// sheet closes; a refusal shows the shop's messages under the fields and
// keeps everything typed.
BottomSheet {
    id: root

    property string itemName
    property string slug
    property int productId: 0
    signal sent()

    maxHeightRatio: 0.92
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    onOpened: bodyField.forceActiveFocus()

    ReviewModel {
        id: review
        slug: root.slug
    }

    function send() {
        const self = root
        review.send(bodyField.text, advantagesField.text, disadvantagesField.text).then(result => {
            // The sheet may have been closed meanwhile.
            if (result.ok && typeof self.accept === "function")
                self.accept()
        })
    }
    function accept() {
        if (!root.opened)
            return
        root.sent()
        root.close()
    }

    Flickable {
        anchors.fill: parent
        id: scroller
        objectName: "reviewScroller"
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 14

            RowLayout {
                Layout.fillWidth: true
                DisplayText {
                    Layout.fillWidth: true
                    size: 20
                    text: "Отзыв о товаре"
                }
                IconButton {
                    objectName: "closeReview"
                    iconName: "close"
                    tooltip: "Закрыть"
                    onClicked: root.close()
                }
            }
            ShopText {
                Layout.fillWidth: true
                Layout.topMargin: -8
                text: root.itemName
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.greyText
                font: Theme.font(14)
            }

            RowLayout {
                objectName: "stars"
                spacing: 4
                Repeater {
                    model: 5
                    Pressable {
                        id: star
                        required property int index
                        readonly property int value: index + 1
                        implicitWidth: 36
                        implicitHeight: 36
                        pressedScale: 0.85
                        focusRadius: 18
                        Accessible.name: "Оценка " + value + " из 5"
                        onTapped: review.rating = value

                        SiteIcon {
                            objectName: "star" + star.value
                            anchors.centerIn: parent
                            size: 32
                            name: star.value <= review.rating ? "star-solid" : "star"
                            color: star.value <= review.rating ? Theme.amber : Theme.border
                        }
                    }
                }
                ShopText {
                    objectName: "ratingWord"
                    Layout.leftMargin: 8
                    text: review.ratingWord
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font: Theme.font(15, Font.DemiBold)
                }
            }

            ReviewTextArea {
                id: bodyField
                objectName: "reviewBody"
                Layout.fillWidth: true
                label: "Отзыв"
                placeholderText: "Что понравилось, как пользуетесь — от 10 символов"
                errorText: review.bodyError
            }
            InputField {
                id: advantagesField
                objectName: "reviewAdvantages"
                Layout.fillWidth: true
                label: "Достоинства"
                errorText: review.advantagesError
            }
            InputField {
                id: disadvantagesField
                objectName: "reviewDisadvantages"
                Layout.fillWidth: true
                label: "Недостатки"
                errorText: review.disadvantagesError
                onAccepted: root.send()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                CheckField {
                    objectName: "reviewConsent"
                    Layout.fillWidth: true
                    text: "Согласен на публикацию отзыва с моим именем"
                    checked: review.consent
                    onToggled: review.consent = checked
                }
                AlertText {
                    objectName: "consentError"
                    Layout.fillWidth: true
                    Layout.leftMargin: 34
                    text: review.consentError
                }
            }
            GlowButton {
                objectName: "sendReview"
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: "Отправить отзыв"
                busy: review.sending
                onClicked: root.send()
            }
        }
    }
}
