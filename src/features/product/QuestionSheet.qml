pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.Features.Product

// The sheet in which a signed-in shopper asks the shop about the product. It
// closes with the shop's confirmation (`finished` with the text) or with
// nothing (the cross, Esc, a click outside: `finished` with ""). A refused
// question keeps the sheet open with the shop's message under the field and
// the typed text as it was. Ctrl+Enter sends. It opens as soon as it is made.
BottomSheet {
    id: root

    required property string slug
    // The confirmation text once the shop has taken the question.
    property string confirmation: ""
    readonly property alias questionText: area.text

    signal finished(string message)

    function send() {
        question.send(area.text)
    }

    Component.onCompleted: open()
    onOpened: area.forceActiveFocus()
    onClosed: root.finished(root.confirmation)

    QuestionModel {
        id: question
        slug: root.slug
        onSent: message => {
            root.confirmation = message
            root.close()
        }
    }

    // The sheet's one child: its size is the sheet's content size.
    Flickable {
        id: sheetScroll
        anchors.fill: parent
        implicitHeight: body.implicitHeight
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            width: sheetScroll.width
            spacing: 14

            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, closeButton.height)
                DisplayText {
                    id: title
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    text: "Вопрос о товаре"
                }
                IconButton {
                    id: closeButton
                    objectName: "questionClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "close"
                    tooltip: "Закрыть"
                    onClicked: root.close()
                }
            }

            ShopText {
                width: parent.width
                text: "Вопрос и ответ магазина увидят все покупатели, с вашим именем."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.greyText
                font: Theme.font(14)
            }

            Column {
                width: parent.width
                spacing: 4

                Rectangle {
                    id: frame
                    readonly property real lineHeight: fontMetrics.lineSpacing
                    width: parent.width
                    // Three lines at least, five at most; longer text scrolls.
                    height: Math.max(3 * lineHeight, Math.min(5 * lineHeight, area.implicitHeight - 26)) + 26
                    radius: 12
                    color: Theme.surface
                    border.width: area.activeFocus ? 2 : 1
                    border.color: question.error !== "" ? Theme.error
                                : area.activeFocus ? Theme.primary : Theme.border

                    FontMetrics {
                        id: fontMetrics
                        font: area.font
                    }

                    Flickable {
                        id: scroller
                        anchors.fill: parent
                        anchors.margins: 1
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        contentHeight: area.implicitHeight

                        TextArea.flickable: TextArea {
                            id: area
                            TextContextMenu {}
                            objectName: "questionField"
                            placeholderText: "Что хотите узнать? От 10 символов"
                            placeholderTextColor: Theme.mutedText
                            wrapMode: TextEdit.Wrap
                            leftPadding: 14
                            rightPadding: 14
                            topPadding: 12
                            bottomPadding: 12
                            color: Theme.ink
                            selectionColor: "#BFDBFE"
                            selectedTextColor: Theme.ink
                            font: Theme.font(15)
                            background: null
                            Accessible.name: "Вопрос о товаре"
                            Keys.onPressed: event => {
                                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                        && (event.modifiers & Qt.ControlModifier)) {
                                    event.accepted = true
                                    root.send()
                                }
                            }
                        }
                    }
                }

                AlertText {
                    objectName: "questionError"
                    width: parent.width
                    leftPadding: 14
                    text: question.error
                }
            }

            GlowButton {
                objectName: "sendQuestionButton"
                width: parent.width
                text: "Отправить вопрос"
                busy: question.sending
                onClicked: root.send()
            }
        }
    }
}
