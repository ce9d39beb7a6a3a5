// The checkout in the real client against the demo shop, signed in as the
// demo shopper: a new address, the promo code "SALE10" and points, placed
// with the keyboard, after which the order's page replaces the checkout; a
// refused placement that shows the street's error in view and keeps every
// typed text; and the pickup sheet, searched and a point chosen. Screens are
// pictured at 480 and 1280 px in <build>/screenshots. A QML warning fails a test.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "data/orders_repository.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QRegularExpression>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

// Gives `item` the keyboard focus (the page scrolls it into view) and lets
// the page settle.
void focus(QQuickItem *item)
{
    QVERIFY(item);
    item->forceActiveFocus(Qt::TabFocusReason);
    QTest::qWait(150);
}

// Types `text` into the focused item, one character at a time.
void keyText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The text input inside one of the form's fields.
QQuickItem *inputOf(QQuickWindow *window, const QString &fieldName)
{
    QQuickItem *field = findNamed(window, fieldName);
    return field ? field->property("field").value<QQuickItem *>() : nullptr;
}

void type(QQuickWindow *window, const QString &fieldName, const QString &text)
{
    QQuickItem *input = inputOf(window, fieldName);
    QVERIFY2(input, qPrintable(fieldName));
    focus(input);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    keyText(window, text);
}

// The choice card whose title is `title`.
QQuickItem *card(QQuickWindow *window, const QString &title)
{
    const QList<QQuickItem *> found = findItems(window->contentItem(), [&title](QQuickItem *item) {
        return item->property("title").toString() == title && item->property("selected").isValid();
    });
    return found.isEmpty() ? nullptr : found.first();
}

void press(QQuickWindow *window, QQuickItem *item, Qt::Key key = Qt::Key_Space)
{
    focus(item);
    QTest::keyClick(window, key);
    QTest::qWait(100);
}

} // namespace

class WindowCheckoutTest : public WindowTestCase {
    Q_OBJECT

    // The step at which openCheckout stopped.
    QString openFailure;

    // The client on its start page as a guest; null when it did not get there.
    QQuickWindow *openAsGuest(ShopApp &app, int width)
    {
        QQuickWindow *window = openClient(app, width);
        if (!window) {
            openFailure = QStringLiteral("the window did not open");
            return nullptr;
        }
        if (!QTest::qWaitFor([&] { return app.router()->location() == QStringLiteral("/home"); }, contentTimeoutMs)) {
            openFailure = QStringLiteral("the session did not settle: still on ") + app.router()->location();
            return nullptr;
        }
        return window;
    }

    // The client signed in as the demo shopper, on the checkout with its
    // first delivery quote in; null (and openFailure says why) otherwise.
    QQuickWindow *openCheckout(ShopApp &app, int width)
    {
        QQuickWindow *window = openAsGuest(app, width);
        if (!window)
            return nullptr;
        signInAsDemo(app);
        if (!app.scope()->session()->signedIn()) {
            openFailure = QStringLiteral("the demo shopper was not signed in");
            return nullptr;
        }
        app.router()->push(Routes::checkout());
        // The form and summary (on a narrow window the summary is below the
        // fold, so it is looked for as an item, not as text on screen).
        if (!QTest::qWaitFor([&] { return findNamed(window, QStringLiteral("checkoutContent")) != nullptr; }, contentTimeoutMs)) {
            saveScreenshot(window, QStringLiteral("checkout-open-failed-%1").arg(width));
            openFailure = QStringLiteral("the checkout's form did not show");
            return nullptr;
        }
        const auto quoted = [&] {
            QQuickItem *line = findNamed(window, QStringLiteral("deliveryLine"));
            return line && line->property("value").toString() != QStringLiteral("уточняется");
        };
        if (!QTest::qWaitFor(quoted, contentTimeoutMs)) {
            openFailure = QStringLiteral("the courier's quote did not arrive");
            return nullptr;
        }
        QTest::qWait(400);
        return window;
    }

private slots:
    // A guest sees the sign-in prompt, not an error, and "Войти" leads to the
    // sign-in page that returns to the checkout.
    void aGuestIsOfferedToSignIn()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openAsGuest(app, 480);
        QVERIFY2(window, qPrintable(openFailure));
        app.router()->push(Routes::checkout());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("checkoutSignIn"))), contentTimeoutMs);
        QVERIFY(!findText(window, QStringLiteral("Ваш заказ")));
        QVERIFY(!isShown(findNamed(window, QStringLiteral("retryButton"))));
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("checkout-guest-480"));
        click(window, findNamed(window, QStringLiteral("signInButton")));
        QTRY_COMPARE(app.router()->location(), Routes::login(Routes::checkout()));
    }

    void placesAnOrderWithANewAddressPromoAndPoints()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openCheckout(app, 1280);
        QVERIFY2(window, qPrintable(openFailure));
        QVERIFY(findText(window, QStringLiteral("Оформление заказа")));
        // The keyboard starts on the first delivery method.
        QQuickItem *courier = card(window, QStringLiteral("Курьером"));
        QVERIFY(courier);
        QCOMPARE(window->activeFocusItem(), courier);
        QVERIFY(card(window, QStringLiteral("Дом"))->property("selected").toBool()); // the default address
        saveScreenshot(window, QStringLiteral("checkout-courier-1280"));

        press(window, card(window, QStringLiteral("Новый адрес")));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("streetField"))));
        type(window, QStringLiteral("cityField"), QStringLiteral("Казань"));
        // Enter moves on to the street.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(window->activeFocusItem(), inputOf(window, QStringLiteral("streetField")));
        keyText(window, QStringLiteral("Баумана"));
        type(window, QStringLiteral("houseField"), QStringLiteral("7"));

        // The promo field types capitals; Enter applies the code.
        type(window, QStringLiteral("promoField"), QStringLiteral("sale10"));
        QCOMPARE(inputOf(window, QStringLiteral("promoField"))->property("text").toString(), QStringLiteral("SALE10"));
        QTest::keyClick(window, Qt::Key_Return);
        // The verdict's line shows only once there is a verdict.
        QTRY_VERIFY_WITH_TIMEOUT(findNamed(window, QStringLiteral("promoVerdict")), contentTimeoutMs);
        QQuickItem *verdict = findNamed(window, QStringLiteral("promoVerdict"));
        QVERIFY(verdict->property("text").toString().startsWith(QStringLiteral("Скидка ")));
        QVERIFY(verdict->property("text").toString().endsWith(QStringLiteral(" по коду SALE10")));
        QTRY_VERIFY(findText(window, QStringLiteral("Скидка")));

        // Points with the arrow keys.
        QQuickItem *slider = findNamed(window, QStringLiteral("bonusSlider"));
        focus(slider);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Right);
        QTRY_VERIFY(findText(window, QStringLiteral("Баллами")));

        // Paid on delivery: no payment page to open.
        press(window, card(window, QStringLiteral("При получении")), Qt::Key_Return);
        QVERIFY(card(window, QStringLiteral("При получении"))->property("selected").toBool());
        saveScreenshot(window, QStringLiteral("checkout-filled-1280"));

        const std::int64_t ordersBefore = await(app.scope()->ordersRepository().orders(), contentTimeoutMs).total;
        press(window, findNamed(window, QStringLiteral("confirmOrderButton")), Qt::Key_Return);
        // A second press while it is busy sends nothing more.
        QTest::keyClick(window, Qt::Key_Return);
        static const QRegularExpression orderRoute(QStringLiteral("^/orders/(\\d+)\\?placed=1$"));
        QTRY_VERIFY_WITH_TIMEOUT(orderRoute.match(app.router()->location()).hasMatch(), contentTimeoutMs);
        const qint64 id = orderRoute.match(app.router()->location()).captured(1).toLongLong();
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->cart()->count(), 0, contentTimeoutMs);
        QTRY_VERIFY(!findText(window, QStringLiteral("Оформление заказа")));

        // The shop has this one order more, with what was chosen.
        const auto after = await(app.scope()->ordersRepository().orders(), contentTimeoutMs);
        QCOMPARE(after.total, ordersBefore + 1);
        const QList<Order> &orders = after.items;
        QVERIFY(!orders.isEmpty());
        QCOMPARE(orders.first().id, id);
        QCOMPARE(orders.first().appliedPromoCode, std::optional<QString>(QStringLiteral("SALE10")));
        QVERIFY(orders.first().bonusSpent > 0);
        QVERIFY(orders.first().deliveryAddress.value_or(QString()).contains(QStringLiteral("Баумана")));
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("checkout-placed-1280"));
        // The checkout was replaced, not left under the order: back leads
        // to where it was opened from.
        QVERIFY(app.router()->pop());
        QCOMPARE(app.router()->location(), QStringLiteral("/home"));
    }

    void aRefusalShowsTheErrorAndKeepsTheTexts()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openCheckout(app, 480);
        QVERIFY2(window, qPrintable(openFailure));
        saveScreenshot(window, QStringLiteral("checkout-courier-480"));

        press(window, card(window, QStringLiteral("Новый адрес")));
        type(window, QStringLiteral("cityField"), QStringLiteral("Казань"));
        type(window, QStringLiteral("houseField"), QStringLiteral("7"));
        QQuickItem *notes = findNamed(window, QStringLiteral("notesField"));
        focus(notes->property("field").value<QQuickItem *>());
        keyText(window, QStringLiteral("Позвонить"));

        press(window, findNamed(window, QStringLiteral("confirmOrderButton")), Qt::Key_Return);
        QQuickItem *street = findNamed(window, QStringLiteral("streetField"));
        QTRY_COMPARE_WITH_TIMEOUT(street->property("errorText").toString(), QStringLiteral("Укажите улицу."), contentTimeoutMs);
        // The first refused field was scrolled into view.
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Укажите улицу."))));
        QVERIFY(isShown(street));
        QCOMPARE(inputOf(window, QStringLiteral("cityField"))->property("text").toString(), QStringLiteral("Казань"));
        QCOMPARE(inputOf(window, QStringLiteral("houseField"))->property("text").toString(), QStringLiteral("7"));
        QCOMPARE(notes->property("text").toString(), QStringLiteral("Позвонить"));
        QVERIFY(!findNamed(window, QStringLiteral("confirmOrderButton"))->property("busy").toBool());
        QCOMPARE(app.router()->location(), QStringLiteral("/checkout"));
        QVERIFY(app.scope()->cart()->count() > 0);
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("checkout-refused-480"));
    }

    void pickupSheetFindsAndChoosesAPoint()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openCheckout(app, 480);
        QVERIFY2(window, qPrintable(openFailure));

        press(window, card(window, QStringLiteral("В пункт выдачи")));
        QTRY_VERIFY(findText(window, QStringLiteral("Выбрать пункт выдачи")));
        QVERIFY(!isShown(findNamed(window, QStringLiteral("streetField"))));
        press(window, findNamed(window, QStringLiteral("pickPointButton")));
        QTRY_VERIFY(findText(window, QStringLiteral("Пункт выдачи")));
        QTRY_VERIFY(findNamed(window, QStringLiteral("pickupList")));
        QQuickItem *list = findNamed(window, QStringLiteral("pickupList"));
        QTRY_VERIFY(list->property("count").toInt() > 0); // the offered points
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("pickup-sheet-480"));

        // City suggestions while typing, and no search until asked.
        type(window, QStringLiteral("pickupCityField"), QStringLiteral("мо"));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("citySuggestions"))));
        QVERIFY(findText(window, QStringLiteral("Москва")));
        saveScreenshot(window, QStringLiteral("pickup-sheet-suggestions-480"));
        // Down and Enter pick the first suggestion and search.
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(inputOf(window, QStringLiteral("pickupCityField"))->property("text").toString(), QStringLiteral("Москва"));
        QTRY_VERIFY_WITH_TIMEOUT(list->property("count").toInt() > 0, contentTimeoutMs);

        // A query nothing matches empties the list.
        type(window, QStringLiteral("pickupQueryField"), QStringLiteral("нетакогоадреса"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findText(window, QStringLiteral("Точек не найдено"))), contentTimeoutMs);
        type(window, QStringLiteral("pickupQueryField"), QString());
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(list->property("count").toInt() > 0, contentTimeoutMs);

        // The first point is chosen with the keyboard.
        const QList<QQuickItem *> cards = findItems(list, [](QQuickItem *item) { return item->property("selected").isValid(); });
        QVERIFY(!cards.isEmpty());
        const QString name = cards.first()->property("title").toString();
        press(window, cards.first(), Qt::Key_Return);
        QTRY_VERIFY(!findNamed(window, QStringLiteral("pickupList")));
        QTRY_VERIFY(findText(window, QStringLiteral("Выбрать другой")));
        QQuickItem *chosen = findNamed(window, QStringLiteral("chosenPickupPoint"));
        QVERIFY(chosen);
        QCOMPARE(chosen->property("title").toString(), name);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("checkout-pickup-480"));
        window->resize(1280, 860);
        QTest::qWait(600);
        saveScreenshot(window, QStringLiteral("checkout-pickup-1280"));
        press(window, findNamed(window, QStringLiteral("pickPointButton")));
        QTRY_VERIFY(findNamed(window, QStringLiteral("pickupList")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("pickup-sheet-1280"));
        // Esc closes it without a choice.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!findNamed(window, QStringLiteral("pickupList")));
        QCOMPARE(findNamed(window, QStringLiteral("chosenPickupPoint"))->property("title").toString(), name);
    }
};

QTEST_MAIN(WindowCheckoutTest)
#include "window_checkout_test.moc"
