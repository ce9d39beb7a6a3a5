pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Product

// The shoppers' questions with the shop's answers, and "Задать вопрос". A
// new question is not listed here: the shop publishes it once answered.
Column {
    id: root

    required property ProductModel page

    // "Задать вопрос" was pressed; the page decides between the sheet and sign-in.
    signal askRequested()

    spacing: 12

    SectionTitle {
        width: root.width
        title: "Вопросы о товаре"
        subtitle: root.page.questionsSubtitle
        size: 20
        TextButton {
            objectName: "askQuestionButton"
            text: "Задать вопрос"
            onClicked: root.askRequested()
        }
    }

    Repeater {
        model: root.page.questions
        delegate: Panel {
            id: question
            required property var modelData
            width: root.width
            Column {
                width: parent.width
                spacing: 8
                ShopText {
                    text: question.modelData.author
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font: Theme.font(14, Font.Bold)
                }
                ShopText {
                    width: parent.width
                    text: question.modelData.body
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.ink
                    font: Theme.font(14)
                }
                Rectangle {
                    width: parent.width
                    visible: question.modelData.answer !== ""
                    height: answerText.implicitHeight + 20
                    radius: 12
                    color: Theme.paleBlue
                    ShopText {
                        id: answerText
                        x: 12
                        y: 10
                        width: parent.width - 24
                        text: "Магазин: " + question.modelData.answer
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.deepBlue
                        font: Theme.font(13)
                    }
                }
                ShopText {
                    visible: question.modelData.answer === ""
                    text: "Ждём ответа магазина"
                    textFormat: Text.PlainText
                    color: Theme.greyText
                    font: Theme.font(12)
                }
            }
        }
    }
}
