pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Product

// The published reviews: stars, author, a confirmed purchase, pros and cons,
// the text and the shop's reply. A page of them at first, and a page more at
// each "Показать ещё": a product with thousands builds only what is shown.
Column {
    id: root

    required property ProductModel page
    readonly property int pageSize: 10
    property int shownCount: pageSize
    // Read once per change, not once per delegate.
    readonly property var reviews: root.page.reviews

    spacing: 12
    visible: root.page.reviews.length > 0

    SectionTitle {
        width: root.width
        title: "Отзывы"
        subtitle: root.page.reviewsSubtitle
        size: 20
    }

    Repeater {
        objectName: "reviewRepeater"
        model: Math.min(root.reviews.length, root.shownCount)
        delegate: Panel {
            id: review
            required property int index
            readonly property var modelData: root.reviews[index]
            width: root.width
            Column {
                width: parent.width
                spacing: 8
                Flow {
                    width: parent.width
                    spacing: 8
                    Row {
                        spacing: 2
                        height: 22
                        Repeater {
                            model: 5
                            delegate: SiteIcon {
                                required property int index
                                anchors.verticalCenter: parent.verticalCenter
                                name: index < review.modelData.rating ? "star-solid" : "star"
                                size: 16
                                color: index < review.modelData.rating ? "#F59E0B" : Theme.border
                            }
                        }
                    }
                    ShopText {
                        height: 22
                        verticalAlignment: Text.AlignVCenter
                        text: review.modelData.author
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font: Theme.font(14, Font.Bold)
                    }
                    Tag {
                        visible: review.modelData.verified
                        label: "Покупка подтверждена"
                        icon: "badge-check"
                        tone: TagTone.Success
                    }
                }
                ProductReviewLine {
                    label: "Плюсы"
                    body: review.modelData.advantages
                }
                ProductReviewLine {
                    label: "Минусы"
                    body: review.modelData.disadvantages
                }
                ShopText {
                    width: parent.width
                    visible: review.modelData.body !== ""
                    text: review.modelData.body
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.ink
                    font: Theme.font(14)
                }
                Rectangle {
                    width: parent.width
                    visible: review.modelData.reply !== ""
                    height: replyText.implicitHeight + 20
                    radius: 12
                    color: Theme.paleBlue
                    ShopText {
                        id: replyText
                        x: 12
                        y: 10
                        width: parent.width - 24
                        text: "Ответ магазина: " + review.modelData.reply
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.deepBlue
                        font: Theme.font(13)
                    }
                }
            }
        }
    }

    OutlinedButton {
        objectName: "moreReviewsButton"
        visible: root.reviews.length > root.shownCount
        text: "Показать ещё"
        onClicked: root.shownCount += root.pageSize
    }
}
