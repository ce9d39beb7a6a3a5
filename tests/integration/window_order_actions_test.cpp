// What an order page does with the whole order, in the real client against
// the demo shop. "Повторить заказ", behind a relay that counts the requests,
// with one of the order's variants sold out in the shop's database first:
// from the order page and from a card of the list, the lines still sold go
// into the shop's cart (added to what it held, at most the stock), the
// sold-out one does not, the toast says both and its "Перейти" opens the
// cart; each product is read once and each line is one cart request, none
// repeated, none for the sold-out line. "Сохранить PDF" writes the receipt
// into the documents folder under the order's number, as the toast says,
// with its text readable (pdftotext); "Печать" opens the print dialog.
#include "app/shop_app.h"
#include "client_window.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "relayed_client.h"
#include "router/router.h"
#include "router/routes.h"
#include "shop_data.h"
#include "window_test_case.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPrintDialog>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

struct OrderLine {
    qint64 variantId = 0;
    qint64 quantity = 0;
    qint64 stock = 0;
    bool madeToOrder = false;
    QString slug;
};

QList<OrderLine> orderLines(const ShopData &shop, qint64 orderId)
{
    QList<OrderLine> out;
    for (const QVariantList &r : shop.rows(QStringLiteral("SELECT i.variant_id, i.quantity, v.stock, p.made_to_order, i.slug "
                                                          "FROM order_items i JOIN variants v ON v.id = i.variant_id "
                                                          "JOIN products p ON p.id = v.product_id WHERE i.order_id = ? ORDER BY i.id"),
                                           {orderId}))
        out << OrderLine{r[0].toLongLong(), r[1].toLongLong(), r[2].toLongLong(), r[3].toBool(), r[4].toString()};
    return out;
}

// The demo shopper signed in, the window `width` px wide, in a client behind
// the counting relay; null when the shop, the relay or the window did not come up.
QQuickWindow *openBehindRelay(RelayedClient &client, int width)
{
    if (!client.relaying || !client.server.isRunning()) {
        qWarning("The demo shop or its relay did not start: %s", qPrintable(client.server.errorText()));
        return nullptr;
    }
    return openSignedIn(client.app, width);
}

// The demo shopper's cart in the shop: variant -> quantity.
QHash<qint64, qint64> shopCart(const ShopData &shop)
{
    QHash<qint64, qint64> out;
    for (const QVariantList &r : shop.rows(QStringLiteral("SELECT c.variant_id, c.quantity FROM cart_items c "
                                                          "JOIN users u ON u.id = c.user_id WHERE u.email = ?"),
                                           {demoEmail}))
        out.insert(r[0].toLongLong(), r[1].toLongLong());
    return out;
}

// Sells out the first line of the order kept in stock (not made to order);
// its variant, or 0.
qint64 sellOutOneLine(const ShopData &shop, const QList<OrderLine> &lines)
{
    for (const OrderLine &line : lines) {
        if (!line.madeToOrder && line.stock > 0
            && shop.changeOne(QStringLiteral("UPDATE variants SET stock = 0 WHERE id = ?"), {line.variantId}))
            return line.variantId;
    }
    return 0;
}

// What the cart must hold afterwards: each line still sold added to what
// the cart held, at most its stock (or the shop's 99 a line).
QHash<qint64, qint64> expectedCart(QHash<qint64, qint64> cart, const QList<OrderLine> &lines, qint64 soldOut)
{
    for (const OrderLine &line : lines) {
        if (line.variantId == soldOut)
            continue;
        const qint64 cap = line.madeToOrder ? 20 : std::min<qint64>(line.stock, 99);
        cart[line.variantId] = std::min(cart.value(line.variantId) + line.quantity, std::max(cap, cart.value(line.variantId)));
    }
    return cart;
}

// The item named `name` on the page, the page scrolled so that it is in view.
QQuickItem *scrolledTo(QQuickItem *screen, const QString &name)
{
    auto *page = qobject_cast<QQuickItem *>(shownNamed(screen, QStringLiteral("orderPage")));
    QQuickItem *item = findItems(screen, [&name](QQuickItem *i) { return i->objectName() == name; }).value(0);
    if (!page || !item)
        return nullptr;
    const QQuickItem *content = page->property("contentItem").value<QQuickItem *>();
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal end = page->property("contentHeight").toReal() - page->height();
    page->setProperty("contentY", std::clamp<qreal>(top - page->height() / 2, 0, std::max<qreal>(0, end)));
    return QTest::qWaitFor([item] { return isShown(item); }, 5000) ? item : nullptr;
}

QQuickItem *toastWith(QQuickWindow *window, const QString &part)
{
    return findItems(window->contentItem(), [&part](QQuickItem *i) {
               return i->objectName() == QLatin1String("toastText") && isShown(i)
                      && i->property("text").toString().contains(part);
           }).value(0);
}

// The requests of one kind the client made, e.g. "PUT /api/v1/cart/items/".
QStringList requestsStartingWith(const CountingProxy &relay, const QString &start)
{
    QStringList out;
    for (const QString &r : relay.requests()) {
        if (r.startsWith(start))
            out << r.section(QLatin1Char('?'), 0, 0);
    }
    return out;
}

void verifyRequests(const CountingProxy &relay, const QList<OrderLine> &lines, qint64 soldOut)
{
    QStringList slugs;
    QStringList changes;
    for (const OrderLine &line : lines) {
        if (!slugs.contains(line.slug))
            slugs << line.slug;
        const QString change = QStringLiteral("PUT /api/v1/cart/items/%1").arg(line.variantId);
        if (line.variantId != soldOut && !changes.contains(change))
            changes << change;
    }
    QStringList reads = requestsStartingWith(relay, QStringLiteral("GET /api/v1/catalog/products/"));
    QCOMPARE(reads.size(), slugs.size());
    reads.removeDuplicates();
    QCOMPARE(reads.size(), slugs.size());
    QStringList sent = requestsStartingWith(relay, QStringLiteral("PUT /api/v1/cart/items/"));
    sent.sort();
    changes.sort();
    QCOMPARE(sent, changes);
    QVERIFY(requestsStartingWith(relay, QStringLiteral("DELETE /api/v1/cart")).isEmpty());
}

} // namespace

class WindowOrderActionsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void fromTheOrderPageWithASoldOutLine()
    {
        RelayedClient client;
        QQuickWindow *window = openBehindRelay(client, 1280);
        QVERIFY(window);
        ShopApp &app = client.app;
        const ShopData shop(client.server.dataFile());
        const QList<OrderLine> lines = orderLines(shop, 5);
        QVERIFY(lines.size() >= 2);
        const qint64 soldOut = sellOutOneLine(shop, lines);
        QVERIFY(soldOut > 0);
        const QHash<qint64, qint64> before = shopCart(shop);

        app.router()->push(Routes::order(5));
        QTRY_VERIFY_WITH_TIMEOUT(shownText(topScreen(window), QStringLiteral("Состав")), contentTimeoutMs);
        QQuickItem *button = scrolledTo(topScreen(window), QStringLiteral("orderAgainButton"));
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), QStringLiteral("Повторить заказ"));
        client.relay.reset();
        click(window, button);

        QTRY_VERIFY_WITH_TIMEOUT(toastWith(window, QStringLiteral("Добавлено в корзину")), contentTimeoutMs);
        const QString told = toastWith(window, QStringLiteral("Добавлено в корзину"))->property("text").toString();
        QVERIFY2(told.contains(QStringLiteral(". 1 товар закончился")), qPrintable(told));
        QCOMPARE(shopCart(shop), expectedCart(before, lines, soldOut));
        QVERIFY(!shopCart(shop).contains(soldOut) || shopCart(shop).value(soldOut) == before.value(soldOut));
        verifyRequests(client.relay, lines, soldOut);
        // The cart the client shows is the shop's.
        QTRY_COMPARE(app.scope()->cart()->count(), [&] {
            qint64 units = 0;
            for (qint64 q : shopCart(shop))
                units += q;
            return units;
        }());
        QVERIFY(!button->property("text").toString().contains(QStringLiteral("Добавляем")));
        QVERIFY(!saveScreenshot(window, QStringLiteral("order-again-1280")).isEmpty());

        // "Перейти" opens the cart.
        click(window, shownNamed(window->contentItem(), QStringLiteral("toastAction")));
        QTRY_COMPARE(app.router()->location(), Routes::cart());
    }

    void fromACardOfTheListAtTheNarrowWidth()
    {
        RelayedClient client;
        QQuickWindow *window = openBehindRelay(client, 480);
        QVERIFY(window);
        ShopApp &app = client.app;
        const ShopData shop(client.server.dataFile());
        const QList<OrderLine> lines = orderLines(shop, 5);
        QVERIFY(!lines.isEmpty());
        const QHash<qint64, qint64> before = shopCart(shop);

        app.router()->push(Routes::orders());
        QTRY_VERIFY_WITH_TIMEOUT(shownText(topScreen(window), QStringLiteral("Заказ №5")), contentTimeoutMs);
        // The card of order 5 (the first one), and its button.
        QQuickItem *card = findItems(topScreen(window), [](QQuickItem *i) {
                               return i->property("card").toMap().value(QStringLiteral("id")).toLongLong() == 5 && isShown(i);
                           }).value(0);
        QVERIFY(card);
        QQuickItem *button = shownNamed(card, QStringLiteral("orderAgainButton"));
        QVERIFY(button);
        QTest::qWait(300);
        client.relay.reset();
        click(window, button);
        QTRY_VERIFY_WITH_TIMEOUT(toastWith(window, QStringLiteral("Добавлено в корзину")), contentTimeoutMs);
        QCOMPARE(shopCart(shop), expectedCart(before, lines, 0));
        verifyRequests(client.relay, lines, 0);
        QTest::qWait(300);
        QVERIFY(!saveScreenshot(window, QStringLiteral("orders-order-again-480")).isEmpty());
    }

    void theReceiptIsSavedAndPrinted()
    {
        RelayedClient client;
        QQuickWindow *window = openBehindRelay(client, 1280);
        QVERIFY(window);
        ShopApp &app = client.app;
        app.router()->push(Routes::order(5));
        QTRY_VERIFY_WITH_TIMEOUT(shownText(topScreen(window), QStringLiteral("Состав")), contentTimeoutMs);
        QQuickItem *save = scrolledTo(topScreen(window), QStringLiteral("saveReceiptButton"));
        QVERIFY(save);

        // Keyboard: Tab order reaches the buttons, Enter presses them.
        save->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        const QString expected = QDir(QDir::homePath()).filePath(QStringLiteral("Documents/Заказ-5.pdf"));
        QTRY_VERIFY_WITH_TIMEOUT(toastWith(window, QStringLiteral("Чек сохранён: ")), 5000);
        QCOMPARE(toastWith(window, QStringLiteral("Чек сохранён: "))->property("text").toString(),
                 QStringLiteral("Чек сохранён: ") + expected);
        QVERIFY(QFileInfo::exists(expected));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {expected, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(20000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains(QStringLiteral("Заказ №5")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Итого")), qPrintable(text));
        // A second save keeps the first file (the toast lies over the
        // buttons now: the keyboard again).
        save->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(toastWith(window, QStringLiteral("Заказ-5 (2).pdf")), 5000);
        shoot(window, QStringLiteral("order-receipt"));

        QQuickItem *print = scrolledTo(topScreen(window), QStringLiteral("printReceiptButton"));
        QVERIFY(print);
        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(print);
        QVERIFY(named);
        QCOMPARE(named->text(QAccessible::Name), QStringLiteral("Напечатать чек"));
        QVERIFY(qobject_cast<QApplication *>(QCoreApplication::instance()));
        print->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()));
        QCOMPARE(QApplication::activeModalWidget()->windowTitle(), QStringLiteral("Печать: заказ №5"));
        QApplication::activeModalWidget()->close();
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(WindowOrderActionsTest)
#include "window_order_actions_test.moc"
