pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Product

// The description, the characteristics (with the variant lines, the weight
// and the dimensions) and the documents, which open in the browser.
Column {
    id: root

    required property ProductModel page

    spacing: 14
    visible: root.page.description !== "" || root.page.characteristics.length > 0 || root.page.documents.length > 0

    SectionTitle {
        width: root.width
        visible: root.page.description !== ""
        title: "Описание"
        size: 20
    }
    ShopText {
        objectName: "productDescription"
        width: root.width
        visible: root.page.description !== ""
        text: root.page.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.ink
        font: Theme.font(15)
        lineHeight: 1.35
    }

    SectionTitle {
        width: root.width
        visible: root.page.characteristics.length > 0
        title: "Характеристики"
        size: 20
    }
    Panel {
        width: root.width
        visible: root.page.characteristics.length > 0
        Column {
            width: parent.width
            spacing: 10
            Repeater {
                model: root.page.characteristics
                delegate: Row {
                    id: line
                    required property var modelData
                    width: parent.width
                    ShopText {
                        width: line.width / 2
                        text: line.modelData.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.greyText
                        font: Theme.font(14)
                    }
                    ShopText {
                        width: line.width / 2
                        text: line.modelData.values
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignRight
                        color: Theme.ink
                        font: Theme.font(14, Font.DemiBold)
                    }
                }
            }
        }
    }

    SectionTitle {
        width: root.width
        visible: root.page.documents.length > 0
        title: "Документы"
        size: 20
    }
    // One link per document, the rows close together.
    Column {
        width: root.width
        visible: root.page.documents.length > 0
        Repeater {
            model: root.page.documents
            delegate: Pressable {
                id: document
                required property var modelData
                width: root.width
                height: 44
                focusRadius: 10
                toolTip: modelData.url
                Accessible.name: modelData.name
                // Only addresses the link policy allows reach the browser.
                onTapped: UrlOpener.open(modelData.url)
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    SiteIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "external"
                        size: 18
                        color: Theme.primary
                    }
                    ShopText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: document.modelData.name
                        textFormat: Text.PlainText
                        color: Theme.deepBlue
                        font: Theme.font(14, Font.DemiBold)
                    }
                }
            }
        }
    }
}
