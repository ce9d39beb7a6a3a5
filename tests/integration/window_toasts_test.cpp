// Where toasts appear in the real client against the demo shop on loopback:
// never over what a page keeps at its bottom edge. On the product page the
// "Товар в корзине" toast leaves the cart button's new stepper free (a click
// on "+" adds a unit instead of closing the toast); on the cart an error toast
// sits above the floating summary with "Оформить заказ". Both at 480 and
// 1280 px; screenshots go to <build>/screenshots; a QML warning fails the test.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "relayed_client.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

QRectF sceneRect(QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The toast card on screen that shows `text`, once it has risen into place.
QQuickItem *settledToast(QQuickWindow *window, const QString &text)
{
    const QList<QQuickItem *> cards = findItems(window->contentItem(), [&text](QQuickItem *i) {
        return i->objectName() == QLatin1String("toastCard") && isShown(i) && shownText(i, text)
            && qFuzzyCompare(i->opacity(), 1.0) && qFuzzyIsNull(i->property("slide").toDouble());
    });
    return cards.value(0);
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 × %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class WindowToastsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // Adding from the product page: the toast stays clear of the bar (narrow)
    // and of the stepper that took the button's place, and "+" is pressed.
    void addedToCartLeavesTheStepperFree_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("wide") << 1280;
    }
    void addedToCartLeavesTheStepperFree()
    {
        QFETCH(int, width);
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openOn(app, width);
        QVERIFY(window);
        app.router()->push(Routes::product(QStringLiteral("sviter-8")));
        const QString button = width < 900 ? QStringLiteral("barCartButton") : QStringLiteral("infoCartButton");
        QQuickItem *cartButton = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cartButton = shownNamed(topScreen(window), button))
                                     && shownText(cartButton, QStringLiteral("В корзину")),
                                 contentTimeoutMs);
        QTest::qWait(500); // the page's entrance settles
        const qint64 variant = cartButton->property("variantId").toLongLong();
        QVERIFY(variant > 0);

        click(window, shownText(cartButton, QStringLiteral("В корзину")));
        QTRY_COMPARE(app.scope()->cart()->quantityOf(variant), qint64(1));
        QQuickItem *toast = nullptr;
        QTRY_VERIFY((toast = settledToast(window, QStringLiteral("Товар в корзине"))));
        QQuickItem *stepper = nullptr;
        QTRY_VERIFY((stepper = shownNamed(cartButton, QStringLiteral("stepper"))));
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("toast-product-%1").arg(width));

        const QRectF card = sceneRect(toast);
        QVERIFY2(!card.intersects(sceneRect(stepper)),
                 qPrintable(describe(card) + QStringLiteral(" over the stepper ") + describe(sceneRect(stepper))));
        if (QQuickItem *bar = shownNamed(topScreen(window), QStringLiteral("productBottomBar")))
            QVERIFY2(!card.intersects(sceneRect(bar)),
                     qPrintable(describe(card) + QStringLiteral(" over the bar ") + describe(sceneRect(bar))));
        QVERIFY(card.bottom() <= window->height());

        // "+" while the toast is up adds a unit.
        QQuickItem *plus = shownNamed(stepper, QStringLiteral("increaseButton"));
        QVERIFY(plus);
        click(window, plus);
        QTRY_COMPARE(app.scope()->cart()->quantityOf(variant), qint64(2));
        QTRY_VERIFY(shownText(stepper, QStringLiteral("2")));
    }

    // A refused change on the cart: the error toast sits above the floating
    // summary, whose "Оформить заказ" stays free.
    void cartErrorLeavesTheSummaryFree_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 480;
    }
    void cartErrorLeavesTheSummaryFree()
    {
        QFETCH(int, width);
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, width);
        QVERIFY(window);
        const HomeData home = await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
        std::optional<ProductCard> card;
        for (const Rail &rail : home.rails)
            for (const ProductCard &c : rail.products)
                if (!card && c.purchasable && c.variantId)
                    card = c;
        QVERIFY(card);
        await(app.scope()->cart()->add(*card), contentTimeoutMs);
        app.router()->switchBranch(3);
        QQuickItem *summary = nullptr;
        QQuickItem *checkout = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((summary = findNamed(window, QStringLiteral("cartSummary")))
                                     && (checkout = shownNamed(summary, QStringLiteral("checkoutButton"))),
                                 contentTimeoutMs);
        QCOMPARE(checkout->property("text").toString(), QStringLiteral("Оформить заказ"));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = findNamed(window, QStringLiteral("cart-%1").arg(*card->variantId))));
        QQuickItem *plus = shownNamed(row, QStringLiteral("increaseButton"));
        QVERIFY(plus);
        QTest::qWait(400);

        client.relay.refuseNext(QStringLiteral("PUT /api/v1/cart/items/%1").arg(*card->variantId));
        click(window, plus);
        QQuickItem *toast = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((toast = settledToast(window, QStringLiteral("Сервис временно недоступен."))),
                                 contentTimeoutMs);
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("toast-cart-%1").arg(width));
        const QRectF cardRect = sceneRect(toast);
        const QRectF summaryRect = sceneRect(summary->property("surface").value<QQuickItem *>());
        QVERIFY2(!cardRect.intersects(summaryRect),
                 qPrintable(describe(cardRect) + QStringLiteral(" over the summary ") + describe(summaryRect)));
        QVERIFY(!cardRect.intersects(sceneRect(checkout)));
        QCOMPARE(app.scope()->cart()->quantityOf(*card->variantId), qint64(1));
    }
};

QTEST_MAIN(WindowToastsTest)
#include "window_toasts_test.moc"
