pragma ComponentBehavior: Bound
import QtQuick
import Shop.Ui
import Shop.Features.Home

// One promotional card: a themed gradient, an optional picture under a
// darkening veil, grain, a bobbing emoji, and the text block at the bottom left.
Pressable {
    id: root
    property var banner
    readonly property color textColor: HomeRules.bannerTextColor(banner ? banner.textTone : "light")
    readonly property bool darkTone: banner ? banner.textTone === "dark" : false
    readonly property string picture: banner ? HomeRules.bannerPicture(banner.mobileImageUrl, banner.imageUrl) : ""
    readonly property var gradientStops: Brand.bannerGradient(banner ? banner.theme : "")

    pressedScale: 0.985
    tappable: !!banner && !!banner.ctaUrl
    // Only addresses the link policy allows reach the browser; others are ignored.
    onTapped: UrlOpener.open(banner.ctaUrl)
    toolTip: banner && banner.ctaUrl ? (banner.ctaLabel ?? "") : ""
    Accessible.name: banner && banner.title ? banner.title : "Баннер"

    // The themed gradient with its grain: one texture, no layers.
    DiagonalGradient {
        anchors.fill: parent
        from: root.gradientStops[0]
        to: root.gradientStops[1]
        radius: 24
        grain: 0.05
    }

    // A picture under a darkening veil, and the grain again over it; clipped
    // to the card's corners, so made only when there is a picture.
    BoundLoader {
        anchors.fill: parent
        active: root.picture !== ""
        sourceComponent: RoundedClip {
            radius: 24

            Image {
                anchors.fill: parent
                source: root.picture
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                opacity: status === Image.Ready ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250 } }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.2) }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
                }
            }
            Noise {
                anchors.fill: parent
                opacity: 0.05
            }
        }
    }

    Item {
        anchors.fill: parent

        Float {
            visible: root.picture === "" && !!root.banner && !!root.banner.emoji
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 18
            width: emojiGlyph.width
            height: emojiGlyph.height
            EmojiGlyph {
                id: emojiGlyph
                readonly property real side: Math.min(root.height * 0.42, 88)
                // The glyph's box at that font size, as a text would lay it out.
                width: side * 1.3
                height: side * 1.17
                emoji: root.banner && root.banner.emoji ? root.banner.emoji : ""
            }
        }

        // The subtitle as it would lay out, never drawn: a hidden text is not
        // measured, so the shown one cannot tell whether it fits.
        ShopText {
            id: subtitleProbe
            opacity: 0
            width: textBlock.width * 0.8
            text: subtitleText.text
            textFormat: Text.PlainText
            font: subtitleText.font
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }

        // The title at its full two lines, never drawn: the shown one may be
        // cut to one, and the fit must not follow its own cut.
        ShopText {
            id: titleProbe
            opacity: 0
            width: textBlock.width * 0.8
            text: titleText.text
            textFormat: Text.PlainText
            font: titleText.font
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }

        Column {
            id: textBlock
            objectName: "bannerText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            spacing: 8
            // On a short card the badge, then the subtitle, give way rather
            // than run over the card's top. Worked out after the texts have
            // laid out (their heights settle lazily), once per change.
            // A long title keeps the lines that fit beside the parts that
            // stay, the last one cut with an ellipsis.
            property var fits: ({ badge: true, subtitle: true, titleLines: 2 })
            function refit() {
                fits = HomeRules.bannerParts(
                    root.height - 40, spacing,
                    root.banner && root.banner.badge ? badge.implicitHeight : 0,
                    titleText.visible ? titleProbe.implicitHeight : 0,
                    root.banner && root.banner.subtitle ? subtitleProbe.implicitHeight : 0,
                    cta.visible ? cta.height : 0,
                    titleMetrics.height)
            }
            // Refits once on the next turn of the event loop, however many
            // changes ask for it before then.
            Timer {
                id: refitLater
                interval: 0
                onTriggered: textBlock.refit()
            }
            Component.onCompleted: refitLater.start()
            Connections {
                target: root
                function onHeightChanged() { refitLater.start() }
                function onWidthChanged() { refitLater.start() }
                function onBannerChanged() { refitLater.start() }
            }
            Connections {
                target: titleProbe
                function onImplicitHeightChanged() { refitLater.start() }
            }
            Connections {
                target: subtitleProbe
                function onImplicitHeightChanged() { refitLater.start() }
            }

            Tag {
                id: badge
                visible: !!root.banner && !!root.banner.badge && textBlock.fits.badge
                label: root.banner && root.banner.badge ? root.banner.badge : ""
                tone: TagTone.OnDark
            }
            ShopText {
                id: titleText
                objectName: "bannerTitle"
                width: parent.width * 0.8
                visible: !!root.banner && !!root.banner.title
                text: root.banner && root.banner.title ? root.banner.title : ""
                textFormat: Text.PlainText
                font: Theme.display(20)
                color: root.textColor
                wrapMode: Text.Wrap
                maximumLineCount: textBlock.fits.titleLines
                elide: Text.ElideRight
                FontMetrics {
                    id: titleMetrics
                    font: titleText.font
                }
            }
            ShopText {
                id: subtitleText
                width: parent.width * 0.8
                visible: !!root.banner && !!root.banner.subtitle && textBlock.fits.subtitle
                text: root.banner && root.banner.subtitle ? root.banner.subtitle : ""
                textFormat: Text.PlainText
                font: Theme.body
                color: root.textColor
                opacity: 0.85
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Rectangle {
                id: cta
                visible: !!root.banner && !!root.banner.ctaLabel
                width: ctaText.implicitWidth + 28
                height: 36
                radius: 18
                color: root.darkTone ? Theme.ink : "white"
                ShopText {
                    id: ctaText
                    anchors.centerIn: parent
                    text: root.banner && root.banner.ctaLabel ? root.banner.ctaLabel : ""
                    textFormat: Text.PlainText
                    font: Theme.font(14, 700)
                    color: root.darkTone ? "white" : Theme.ink
                }
            }
        }
    }
}
