// The road of a purchase through the real client, behind a relay that counts
// (and, where a test says so, refuses) requests to the demo shop: a guest
// with goods in the cart signs in from the cart's "Войти и оформить" and
// lands on a checkout that shows the merged cart, loaded once after the
// merge, and the order the shop places costs exactly the "Итого" shown; a
// delivery quote that fails keeps the order from being confirmed until it
// is asked for again. Screens are pictured in <build>/screenshots.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "core/local_store.h"
#include "core/money.h"
#include "data/cart_repository.h"
#include "data/orders_repository.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "relayed_client.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

const QString kMerge = QStringLiteral("POST /api/v1/cart/merge");
const QString kOptions = QStringLiteral("GET /api/v1/checkout");
const QString kQuote = QStringLiteral("POST /api/v1/checkout/delivery-cost");

// Brings `item` into view with the keyboard focus and presses Enter on it.
void pressWithKeys(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    item->forceActiveFocus(Qt::TabFocusReason);
    QTest::qWait(150);
    QTest::keyClick(window, Qt::Key_Return);
}

QString payableShown(QQuickWindow *window)
{
    QQuickItem *line = findNamed(window, QStringLiteral("payableLine"));
    return line ? line->property("value").toString() : QString();
}

bool confirmEnabled(QQuickWindow *window)
{
    QQuickItem *button = findNamed(window, QStringLiteral("confirmOrderButton"));
    return button && button->isEnabled();
}

// Places the order shown and returns the shop's record of it; the test has
// failed when the order page did not follow.
Order placeShown(ShopApp &app, QQuickWindow *window)
{
    pressWithKeys(window, findNamed(window, QStringLiteral("confirmOrderButton")));
    static const QRegularExpression orderRoute(QStringLiteral("^/orders/(\\d+)\\?placed=1$"));
    if (!QTest::qWaitFor([&] { return orderRoute.match(app.router()->location()).hasMatch(); }, contentTimeoutMs)) {
        QTest::qFail(qPrintable(QStringLiteral("no order page, still on ") + app.router()->location()), __FILE__, __LINE__);
        return {};
    }
    const qint64 id = orderRoute.match(app.router()->location()).captured(1).toLongLong();
    return await(app.scope()->ordersRepository().order(id), contentTimeoutMs);
}

} // namespace

class WindowPurchaseTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // The account already holds two lines; the guest adds two more and signs
    // in on the way to the checkout. Before, the options were fetched twice
    // before the merge and never again: the summary listed the account's old
    // lines and the shop charged thousands more than the "Итого" shown.
    void theCheckoutAfterSignInShowsAndChargesTheMergedCart()
    {
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->session()->phase(), SessionNotifier::Guest, contentTimeoutMs);
        const HomeData home = await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
        QVERIFY(!home.rails.isEmpty() && home.rails.first().products.size() >= 2);
        CartNotifier *cart = app.scope()->cart();
        const ProductCard first = home.rails.first().products.at(0);
        await(cart->add(first));
        await(cart->add(first));
        await(cart->add(home.rails.first().products.at(1)));
        QCOMPARE(cart->count(), qint64(3));

        // "Войти и оформить" on the cart, then the sign-in form by keyboard.
        app.router()->go(Routes::cart());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("checkoutButton"))), contentTimeoutMs);
        QVERIFY(findText(window, QStringLiteral("Войти и оформить")));
        click(window, findNamed(window, QStringLiteral("checkoutButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::login(Routes::checkout()), contentTimeoutMs);
        QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem()->property("echoMode").isValid());
        QTest::qWait(300);
        client.relay.reset();
        commitText(window, demoEmail);
        QTest::keyClick(window, Qt::Key_Tab);
        commitText(window, demoPassword);
        QTest::keyClick(window, Qt::Key_Return);

        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::checkout(), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(confirmEnabled(window), contentTimeoutMs);
        QTest::qWait(500); // nothing more arrives to change what is shown
        QVERIFY(confirmEnabled(window));
        saveScreenshot(window, QStringLiteral("purchase-checkout-after-sign-in-1280"));

        // The options were asked for once, after the merge.
        const QStringList requests = client.relay.requests();
        QVERIFY2(client.relay.count(kMerge) == 1, qPrintable(requests.join(u'\n')));
        QVERIFY2(client.relay.count(kOptions) == 1, qPrintable(requests.join(u'\n')));
        QVERIFY2(requests.indexOf(kMerge) < requests.indexOf(kOptions), qPrintable(requests.join(u'\n')));

        // The summary lists the merged cart: the account's lines and the guest's.
        const qsizetype lines = cart->state().lines.size();
        QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
        const auto summaryLine = [&](const QString &name, const QString &quantity) {
            return !findItems(window->contentItem(), [&](QQuickItem *item) {
                        const QString text = item->property("text").toString();
                        return text.startsWith(name) && text.endsWith(quantity) && item->isVisible();
                    }).isEmpty();
        };
        QVERIFY2(summaryLine(first.name, QStringLiteral(" × 2")), qPrintable(first.name));
        QVERIFY(summaryLine(home.rails.first().products.at(1).name, QStringLiteral(" × 1")));

        const QString shown = payableShown(window);
        QVERIFY(!shown.isEmpty());
        const Order placed = placeShown(app, window);
        QVERIFY(placed.id > 0);
        QCOMPARE(Money::format(placed.total), shown);
        QCOMPARE(placed.items.size(), lines);
    }

    // The first quote fails: delivery stays "уточняется", the order cannot be
    // confirmed (and says why) until "Повторить расчёт" has brought a price,
    // and the order then costs what is shown. Before, the order was placed
    // 350 ₽ dearer than the "Итого" on screen.
    void aFailedQuoteKeepsTheOrderFromBeingConfirmedUntilRetried()
    {
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, 480);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(!app.scope()->cart()->loading() && !app.scope()->cart()->isEmpty(), contentTimeoutMs);
        client.relay.refuseNext(kQuote);
        app.router()->push(Routes::checkout());
        QTRY_VERIFY_WITH_TIMEOUT(findNamed(window, QStringLiteral("checkoutContent")), contentTimeoutMs);
        // The summary may be made again as the page settles: every item is
        // looked up afresh.
        const auto hintText = [&] {
            QQuickItem *hint = findNamed(window, QStringLiteral("confirmHint"));
            return hint && hint->isVisible() ? hint->property("text").toString() : QString(); // below the form here
        };
        QTRY_COMPARE_WITH_TIMEOUT(hintText(), QStringLiteral("Не удалось рассчитать доставку"), contentTimeoutMs);
        QVERIFY(!confirmEnabled(window));
        QCOMPARE(findNamed(window, QStringLiteral("deliveryLine"))->property("value").toString(),
                 QStringLiteral("уточняется"));
        QPointer<QQuickItem> retry = findNamed(window, QStringLiteral("retryQuoteButton"));
        QVERIFY(retry && retry->isVisible());

        // Enter on the disabled button places nothing.
        const qsizetype ordersBefore = await(app.scope()->ordersRepository().orders(), contentTimeoutMs).total;
        pressWithKeys(window, findNamed(window, QStringLiteral("confirmOrderButton")));
        QTest::qWait(500);
        QCOMPARE(await(app.scope()->ordersRepository().orders(), contentTimeoutMs).total, ordersBefore);
        saveScreenshot(window, QStringLiteral("purchase-quote-failed-480")); // the summary, scrolled to

        pressWithKeys(window, findNamed(window, QStringLiteral("retryQuoteButton")));
        QTRY_VERIFY_WITH_TIMEOUT(confirmEnabled(window), contentTimeoutMs);
        QCOMPARE(hintText(), QString());
        QVERIFY(findNamed(window, QStringLiteral("deliveryLine"))->property("value").toString()
                != QStringLiteral("уточняется"));
        const QString shown = payableShown(window);
        const Order placed = placeShown(app, window);
        QVERIFY(placed.id > 0);
        QCOMPARE(Money::format(placed.total), shown);
    }

    // The shop places the order and the answer is lost on its way back: the
    // client does not send it again, reads the orders back, finds the new
    // one and opens it; the shop holds exactly one order more.
    void aPlacedOrderWhoseAnswerIsLostIsFoundByReadingTheOrdersBack()
    {
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, 1280);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(!app.scope()->cart()->loading() && !app.scope()->cart()->isEmpty(), contentTimeoutMs);
        app.router()->push(Routes::checkout());
        QTRY_VERIFY_WITH_TIMEOUT(confirmEnabled(window), contentTimeoutMs);
        const qsizetype ordersBefore = await(app.scope()->ordersRepository().orders(), contentTimeoutMs).total;
        client.relay.reset();
        client.relay.dropAnswerOfNext(QStringLiteral("POST /api/v1/checkout"));
        const Order placed = placeShown(app, window);
        QVERIFY(placed.id > 0);
        QCOMPARE(client.relay.count(QStringLiteral("POST /api/v1/checkout")), 1);
        const auto after = await(app.scope()->ordersRepository().orders(), contentTimeoutMs);
        QCOMPARE(after.total, ordersBefore + 1);
        QCOMPARE(after.items.first().id, placed.id);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->cart()->count(), 0, contentTimeoutMs);
    }

    // The shop merges the guest's cart and the answer is lost: the cart is
    // read back, not merged again, so the jacket is in the account once, and
    // the guest cart is no longer stored to be merged a second time.
    void aMergeWhoseAnswerIsLostIsNotMadeTwice()
    {
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->session()->phase(), SessionNotifier::Guest, contentTimeoutMs);
        const HomeData home = await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
        QVERIFY(!home.rails.isEmpty() && !home.rails.first().products.isEmpty());
        const ProductCard card = home.rails.first().products.first();
        CartNotifier *cart = app.scope()->cart();
        await(cart->add(card));
        await(cart->add(card));
        QCOMPARE(cart->quantityOf(*card.variantId), 2);

        client.relay.reset();
        client.relay.dropAnswerOfNext(QStringLiteral("POST /api/v1/cart/merge"));
        signInAsDemo(app);
        QVERIFY(app.scope()->session()->signedIn());
        QTRY_VERIFY_WITH_TIMEOUT(!cart->loading(), contentTimeoutMs);
        QTest::qWait(500);
        const QStringList requests = client.relay.requests();
        QVERIFY2(client.relay.count(kMerge) == 1, qPrintable(requests.join(u'\n')));
        // What shows is the shop's cart, which holds the two units once.
        const ServerCart shop = await(app.scope()->cartRepository().cart(), contentTimeoutMs);
        const auto line = std::find_if(shop.items.cbegin(), shop.items.cend(),
                                       [&](const CartItem &item) { return item.variantId == *card.variantId; });
        QVERIFY(line != shop.items.cend());
        QCOMPARE(line->quantity, 2);
        QCOMPARE(cart->quantityOf(*card.variantId), 2);
        QVERIFY(cart->state().serverTotal);
        QVERIFY(await(app.scope()->localStore().readCart(), contentTimeoutMs).isEmpty());
    }
};

QTEST_MAIN(WindowPurchaseTest)
#include "window_purchase_test.moc"
