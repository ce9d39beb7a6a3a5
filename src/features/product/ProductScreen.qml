pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Shop.Ui
import Shop.ProductViews
import Shop.Router
import Shop.Features.Product

// The page of one product: gallery and information (side by side on wide
// windows), details, the rails of products bought with it and of similar
// ones, reviews and questions, under a pinned glass bar with the product's
// name and "Открыть на сайте". On narrow windows the price and the cart
// button float at the bottom; on wide ones the button sits in the information.
Item {
    id: root

    required property string slug

    readonly property bool wide: WindowMetrics.wide
    readonly property real inset: WindowMetrics.inset
    readonly property real barHeight: 64
    readonly property real gap: 32
    // Toasts rise above the floating bar of narrow windows.
    readonly property real toastClearance: bottomBar.visible ? bottomBar.height : 0

    // The screen's state, content, selected variant and actions.
    ProductModel {
        id: pageModel
        slug: root.slug
    }

    // "Задать вопрос": the sheet for a signed-in shopper, else sign-in first,
    // coming back to this product afterwards.
    function ask() {
        if (!pageModel.signedIn) {
            Navigation.router.push(pageModel.askSignInRoute())
            return
        }
        // The sheet opens itself once made, and is destroyed once closed.
        questionSheet.createObject(root, { slug: root.slug })
    }

    // "Выбрать несколько": the table of quantities, made when asked for and
    // destroyed once closed; what it added is told in a toast here.
    function openGrid() {
        gridSheet.createObject(root, { product: pageModel.product })
    }

    function back() {
        if (Navigation.router.canPop)
            Navigation.router.pop()
        else
            Navigation.router.go(Routes.home())
    }

    // The refresh keys: F5 and Ctrl+R (Cmd+R on macOS).
    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible
        onActivated: pageModel.retry()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: page
        objectName: "productPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // Set once the content has first moved under the bar.
        property bool scrolled: false
        onContentYChanged: if (contentY > 0) scrolled = true

        Column {
            id: content
            width: page.width
            topPadding: root.barHeight + 8
            spacing: 32

            // The product is the last seen: the shop does not answer.
            OfflineBanner {
                objectName: "productOfflineBanner"
                x: root.inset
                width: parent.width - 2 * root.inset
                seenAt: pageModel.lastSeenAt
            }

            BoundLoader {
                width: parent.width
                active: pageModel.showsLoading
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 8, 420) : 0
                sourceComponent: ProductSkeleton { objectName: "productSkeleton" }
            }

            BoundLoader {
                width: parent.width
                active: pageModel.showsError
                visible: active
                height: active ? Math.max(page.height - root.barHeight - 8, 360) : 0
                sourceComponent: ErrorState {
                    message: pageModel.errorText
                    onRetry: pageModel.retry()
                }
            }

            Column {
                id: sections
                width: parent.width
                spacing: 32
                visible: pageModel.hasContent

                // Gallery and information: side by side on a wide window (5 to
                // 6 parts of the width), else one above the other.
                Item {
                    id: top
                    x: root.inset
                    width: parent.width - 2 * root.inset
                    height: root.wide ? Math.max(gallery.height, info.height) : info.y + info.height

                    ProductGallery {
                        id: gallery
                        objectName: "productGallery"
                        width: root.wide ? (top.width - root.gap) * 5 / 11 : top.width
                        height: implicitHeight
                        card: pageModel.card
                        photos: pageModel.photos
                    }
                    ProductInfo {
                        id: info
                        objectName: "productInfo"
                        x: root.wide ? gallery.width + root.gap : 0
                        y: root.wide ? 0 : gallery.height + 20
                        width: root.wide ? top.width - gallery.width - root.gap : top.width
                        page: pageModel
                        showsCartButton: root.wide
                        onGridRequested: root.openGrid()
                    }
                }

                ProductDetails {
                    x: root.inset
                    width: parent.width - 2 * root.inset
                    page: pageModel
                }

                ProductRail {
                    width: parent.width
                    active: ahead.near(y)
                    inset: root.inset
                    title: "С этим покупают"
                    cards: pageModel.boughtWith
                }

                ProductRail {
                    width: parent.width
                    active: ahead.near(y)
                    inset: root.inset
                    title: "Похожие товары"
                    cards: pageModel.related
                }

                ProductReviews {
                    x: root.inset
                    width: parent.width - 2 * root.inset
                    page: pageModel
                }

                ProductQuestions {
                    x: root.inset
                    width: parent.width - 2 * root.inset
                    page: pageModel
                    onAskRequested: root.ask()
                }
            }

            // Room under the last section, so that the floating bar never
            // covers the end of the page.
            Item {
                objectName: "productBottomSpacer"
                width: 1
                height: 96
            }
        }

        // The rails below the screen make their tiles as the page comes near.
        SectionsAhead {
            id: ahead
            view: page
            column: sections
        }

        ViewportCuller {
            view: page
            target: sections
            reach: root.barHeight
        }
    }

    GlassAppBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        toolbarHeight: root.barHeight
        backdrop: page.scrolled ? page : null
        titleSpacing: 8

        leading: IconButton {
            iconName: "arrow-left"
            tooltip: "Назад"
            onClicked: root.back()
        }
        titleContent: DisplayText {
            objectName: "productTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: pageModel.hasContent
            size: 16
            text: pageModel.name
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        actions: [
            IconButton {
                objectName: "compareButton"
                iconName: "scale"
                iconColor: comparer.compared ? Theme.primary : Theme.ink
                tooltip: comparer.compared ? "Убрать из сравнения" : "Сравнить"
                enabled: pageModel.hasContent
                onClicked: comparer.toggle()
            },
            IconButton {
                objectName: "openOnSite"
                iconName: "external"
                tooltip: "Открыть на сайте"
                enabled: pageModel.webUrl !== ""
                // Only addresses the link policy allows reach the browser.
                onClicked: UrlOpener.open(pageModel.webUrl)
            }
        ]
    }

    ProductBottomBar {
        id: bottomBar
        objectName: "productBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !root.wide && pageModel.hasContent
        card: pageModel.card
        variant: pageModel.current
        backdrop: page
    }

    CompareAction {
        id: comparer
        context: root
        slug: root.slug
    }

    Component {
        id: gridSheet
        VariantGridSheet {
            id: grid
            onFinished: message => {
                if (message !== "" && root.visible)
                    Toast.show(root, message, ToastTone.Success, "Перейти", () => Navigation.router.go(Routes.cart()))
                grid.destroy()
            }
        }
    }

    Component {
        id: questionSheet
        QuestionSheet {
            id: sheet
            onFinished: message => {
                // Shown only while this page is: a toast after the page has
                // gone would have nowhere to appear.
                if (message !== "" && root.visible)
                    Toast.show(root, message, ToastTone.Success)
                sheet.destroy()
            }
        }
    }
}
