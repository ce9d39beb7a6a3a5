// The order screens in the real client against the demo shop on loopback,
// signed in as the demo shopper: the list with current orders and history,
// an order page with its status steps, the short "/5" address, an order the
// shopper does not have, paying (the browser receives the payment page),
// changing the payment method in its sheet, and a review from the sheet to
// the item shown as reviewed. A guest sees the sign-in prompt. Screenshots
// at 480 and 1280 px go to <build>/screenshots. A QML warning printed
// during a test fails it.
#include "app/shop_app.h"
#include "await.h"
#include "client_config.h"
#include "client_window.h"
#include "demo_server.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

// Stands in for the system's browser, so that no browser starts here.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~Browser() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// The first item on screen under `root` whose text is `text`.
QQuickItem *textIn(QQuickItem *root, const QString &text)
{
    if (!root)
        return nullptr;
    return findItems(root, [&text](QQuickItem *i) {
               const QVariant t = i->property("text");
               return t.isValid() && t.toString() == text && isShown(i);
           }).value(0);
}

// How many items named `name` are on screen under `root`.
int countNamed(QQuickItem *root, const QString &name)
{
    return int(findItems(root, [&name](QQuickItem *i) { return i->objectName() == name && isShown(i); }).size());
}

// Types `text` into the focused field, one key at a time, as a keyboard
// would send it (the letters are not on any key of the test's layout).
void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QQuickItem *namedIn(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    return findItems(root, [&name](QQuickItem *i) { return i->objectName() == name && isShown(i); }).value(0);
}

} // namespace

class WindowOrdersTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void listThenAnOrderWithItsStepsAtBothWidths()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, 1280);
        QVERIFY(window);

        app.router()->push(Routes::orders());
        QTRY_VERIFY_WITH_TIMEOUT(textIn(topScreen(window), QStringLiteral("История")), contentTimeoutMs);
        QQuickItem *list = topScreen(window);
        QVERIFY(textIn(list, QStringLiteral("Мои заказы")));
        QVERIFY(textIn(list, QStringLiteral("Сейчас")));
        QVERIFY(textIn(list, QStringLiteral("Заказ №5")));
        QVERIFY(textIn(list, QStringLiteral("+2"))); // six items, four photos
        // Current orders come before the history.
        const auto top = [list](const QString &text) { return textIn(list, text)->mapToScene({}).y(); };
        QTRY_VERIFY(top(QStringLiteral("Сейчас")) < top(QStringLiteral("Заказ №4"))
                    && top(QStringLiteral("Заказ №4")) < top(QStringLiteral("История"))
                    && top(QStringLiteral("История")) < top(QStringLiteral("Заказ №3")));
        QTest::qWait(500);
        QVERIFY(!saveScreenshot(window, QStringLiteral("orders-list-1280")).isEmpty());
        window->resize(480, 860);
        QTest::qWait(500);
        QVERIFY(!saveScreenshot(window, QStringLiteral("orders-list-480")).isEmpty());
        window->resize(1280, 860);

        // F5 reloads the list in place.
        QTest::keyClick(window, Qt::Key_F5);
        QTRY_VERIFY(textIn(topScreen(window), QStringLiteral("Заказ №4")));

        // A card opens its order: status, steps, items, history.
        click(window, textIn(list, QStringLiteral("Заказ №4")));
        QTRY_COMPARE(app.router()->location(), QStringLiteral("/orders/4"));
        QTRY_VERIFY_WITH_TIMEOUT(textIn(topScreen(window), QStringLiteral("Движения")), contentTimeoutMs);
        QQuickItem *page = topScreen(window);
        QVERIFY(textIn(page, QStringLiteral("Заказ №4")));
        QVERIFY(textIn(page, QStringLiteral("В пути")));
        // The steps' row takes its size a layout pass after the texts show.
        QTRY_VERIFY(namedIn(page, QStringLiteral("statusSteps")));
        // Five stages to a pickup point, three of them reached.
        const QList<QQuickItem *> bars = findItems(page, [](QQuickItem *i) { return i->objectName() == QLatin1String("stepBar"); });
        QCOMPARE(bars.size(), 5);
        QCOMPARE(bars.at(2)->property("color").value<QColor>(), bars.at(0)->property("color").value<QColor>());
        QVERIFY(bars.at(3)->property("color").value<QColor>() != bars.at(0)->property("color").value<QColor>());
        QVERIFY(textIn(page, QStringLiteral("Баллами")));
        QVERIFY(textIn(page, QStringLiteral("Трек-номер (Служба доставки «Быстрый путь»)")));
        QVERIFY(!namedIn(page, QStringLiteral("paymentPanel"))); // paid: nothing to pay or change
        QTest::qWait(600);
        QVERIFY(!saveScreenshot(window, QStringLiteral("order-steps-1280")).isEmpty());
        window->resize(480, 860);
        QTest::qWait(500);
        QVERIFY(!saveScreenshot(window, QStringLiteral("order-steps-480")).isEmpty());

        // The bar's back arrow returns to the list.
        click(window, namedIn(page, QStringLiteral("backButton")));
        QTRY_COMPARE(app.router()->location(), QStringLiteral("/orders"));
    }

    void shortAddressAndAnOrderThatIsNotTheShoppers()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, 1280);
        QVERIFY(window);

        app.router()->push(QStringLiteral("/5?placed=1"));
        QTRY_COMPARE(app.router()->location(), QStringLiteral("/orders/5"));
        QTRY_VERIFY_WITH_TIMEOUT(textIn(topScreen(window), QStringLiteral("Состав")), contentTimeoutMs);
        QVERIFY(textIn(topScreen(window), QStringLiteral("Заказ №5")));
        // The short form drops the query: no greeting.
        QVERIFY(!namedIn(topScreen(window), QStringLiteral("placedPanel")));

        app.router()->push(Routes::order(5, true));
        QTRY_VERIFY_WITH_TIMEOUT(textIn(topScreen(window), QStringLiteral("Заказ оформлен! Письмо с деталями ушло на почту.")),
                                 contentTimeoutMs);

        app.router()->push(QStringLiteral("/orders/999"));
        QTRY_VERIFY_WITH_TIMEOUT(textIn(topScreen(window), QStringLiteral("Заказ не найден.")), contentTimeoutMs);
        QVERIFY(textIn(topScreen(window), QStringLiteral("Заказ №999")));
        QVERIFY(textIn(topScreen(window), QStringLiteral("Повторить")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("order-missing-1280"));
    }

    void payChangeThePaymentMethodAndReview()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, 1280);
        QVERIFY(window);
        Browser browser;

        app.router()->push(Routes::order(5));
        QTRY_VERIFY_WITH_TIMEOUT(namedIn(topScreen(window), QStringLiteral("payButton")), contentTimeoutMs);
        QQuickItem *page = topScreen(window);
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("order-payment-1280"));
        QTRY_VERIFY(textIn(page, QStringLiteral("Ждёт оплаты")));

        click(window, namedIn(page, QStringLiteral("payButton")));
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, contentTimeoutMs);
        QVERIFY2(browser.opened.constFirst().toString().startsWith(client.server.baseUrl().toString() + QStringLiteral("/pay/")),
                 qPrintable(browser.opened.constFirst().toString()));
        QTRY_VERIFY(!namedIn(page, QStringLiteral("payButton"))->property("busy").toBool());

        click(window, namedIn(page, QStringLiteral("changePaymentButton")));
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Способ оплаты")), contentTimeoutMs);
        QTRY_VERIFY(findText(window, QStringLiteral("При получении")));
        QTest::qWait(500);
        QVERIFY(!saveScreenshot(window, QStringLiteral("order-payment-sheet-1280")).isEmpty());
        click(window, findText(window, QStringLiteral("При получении")));
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Способ оплаты изменён")), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(textIn(page, QStringLiteral("Оплата при получении")), contentTimeoutMs);
        QVERIFY(!namedIn(page, QStringLiteral("payButton")));

        // A delivered order: the kettle may be reviewed, the mugs already were.
        app.router()->push(Routes::order(1));
        QTRY_VERIFY_WITH_TIMEOUT(textIn(topScreen(window), QStringLiteral("Оставить отзыв")), contentTimeoutMs);
        page = topScreen(window);
        QCOMPARE(countNamed(page, QStringLiteral("reviewLink")), 1);
        QCOMPARE(countNamed(page, QStringLiteral("reviewSent")), 1);

        QTest::qWait(500); // the page has settled in place
        click(window, namedIn(page, QStringLiteral("reviewLink")));
        const bool opened = QTest::qWaitFor([&] { return findText(window, QStringLiteral("Отзыв о товаре")) != nullptr; }, 5000);
        if (!opened)
            saveScreenshot(window, QStringLiteral("order-review-not-opened"));
        QVERIFY(opened);
        QTRY_VERIFY(findText(window, QStringLiteral("Отлично")));
        QTest::qWait(500);
        QVERIFY(!saveScreenshot(window, QStringLiteral("order-review-1280")).isEmpty());

        // The second star gives two stars and "Плохо".
        QQuickItem *stars = findNamed(window, QStringLiteral("stars"));
        QVERIFY(stars);
        QQuickItem *second = findItems(stars, [](QQuickItem *i) { return i->objectName() == QLatin1String("star2"); }).value(0);
        QVERIFY(second);
        click(window, second);
        QTRY_VERIFY(findText(window, QStringLiteral("Плохо")));

        // Sending without the consent keeps the sheet and says why.
        typeText(window, QStringLiteral("Чайник кипятит быстро"));
        QQuickItem *body = findNamed(window, QStringLiteral("reviewBody"));
        QVERIFY(body);
        QTRY_COMPARE(body->property("text").toString(), QStringLiteral("Чайник кипятит быстро"));
        click(window, findNamed(window, QStringLiteral("sendReview")));
        QTRY_VERIFY(findText(window, QStringLiteral("Для публикации отзыва с вашим именем нужно согласие.")));
        QCOMPARE(body->property("text").toString(), QStringLiteral("Чайник кипятит быстро"));
        window->resize(480, 860);
        QTest::qWait(500);
        QVERIFY(!saveScreenshot(window, QStringLiteral("order-review-480")).isEmpty());

        click(window, findNamed(window, QStringLiteral("reviewConsent")));
        QTRY_VERIFY(findNamed(window, QStringLiteral("reviewConsent"))->property("checked").toBool());
        click(window, findNamed(window, QStringLiteral("sendReview")));
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Спасибо! Отзыв появится после проверки магазином")), contentTimeoutMs);
        QTRY_VERIFY(!findText(window, QStringLiteral("Отзыв о товаре")));
        QTRY_COMPARE(countNamed(page, QStringLiteral("reviewSent")), 2);
        QCOMPARE(countNamed(page, QStringLiteral("reviewLink")), 0);
    }

    void guestIsAskedToSignIn()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openOn(client.app, 480);
        QVERIFY(window);
        client.app.router()->push(Routes::orders());
        QTRY_VERIFY_WITH_TIMEOUT(textIn(topScreen(window), QStringLiteral("Заказы — в аккаунте")), contentTimeoutMs);
        QVERIFY(textIn(topScreen(window), QStringLiteral("Войдите, чтобы видеть историю и следить за доставкой.")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("orders-guest-480"));

        // "Войти" leads to the sign-in page and back to the list afterwards.
        click(window, namedIn(topScreen(window), QStringLiteral("signInButton")));
        QTRY_COMPARE(client.app.router()->location(), QStringLiteral("/login?next=%2Forders"));
    }
};

QTEST_MAIN(WindowOrdersTest)
#include "window_orders_test.moc"
