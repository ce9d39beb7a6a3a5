// Sign-in, registration, the profile tab and settings in the real client's
// window against the demo shop on loopback: a guest with two cart lines signs
// in as the demo shopper by typing and Enter and lands on "/checkout" with the
// lines in the account's cart; a wrong password and the blocked account show
// their messages and keep what was typed; a fresh account registers; settings
// catch a password mismatch before sending; signing out goes through the
// dialog. Every form is pictured empty and with its errors, the profile of a
// guest and of the demo shopper, and settings, at 480 and 1280 px, in
// <build>/screenshots ("auth-*").
#include "app/qml_plugins.h"
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "core/local_store.h"
#include "models/home.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUuid>

using namespace shop;
using namespace shop::test;

namespace {

// The text field inside one of the form's InputFields.
QQuickItem *textFieldOf(QQuickItem *input)
{
    return input ? input->property("field").value<QQuickItem *>() : nullptr;
}

QString textOf(QQuickWindow *window, const char *objectName)
{
    QQuickItem *item = findNamed(window, QString::fromLatin1(objectName));
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(objectName));
}

// Types `text` into the window's focused item key by key. This Qt's QTest
// types whole texts only into widgets; each key here carries its character,
// so Cyrillic letters arrive as they would from a keyboard.
void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
    }
}

// A click as a hand makes it: the pointer moves there, presses, and lets go a
// moment later. A press and release in the same instant has been seen to be
// lost under load, or to leave the keyboard focus where it was.
void tap(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(window, centre);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre, 80);
}

// Moves the keyboard focus to `target` with Tab, as a shopper without a mouse
// would: forward a few steps, then backward. False when it was not reached.
// (Tab runs on past the last control of a page over the shell into the tab
// under it, so going round is no way back to the first field.)
bool focusByTab(QQuickWindow *window, QQuickItem *target)
{
    for (int presses = 0; presses < 10 && !target->hasActiveFocus(); ++presses)
        QTest::keyClick(window, Qt::Key_Tab);
    for (int presses = 0; presses < 40 && !target->hasActiveFocus(); ++presses)
        QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    return target->hasActiveFocus();
}

// Reaches a field with the keyboard and types into it, from an empty field;
// false (the test has failed) when the field could not be reached. (Clicks
// into fields work in the client; clicks synthesised into its text fields
// have been seen to leave the focus where it was here.)
[[nodiscard]] bool typeInto(QQuickWindow *window, const char *objectName, const QString &text)
{
    QQuickItem *field = textFieldOf(findNamed(window, QString::fromLatin1(objectName)));
    if (!field || !focusByTab(window, field)) {
        QTest::qFail(qPrintable(QLatin1String(objectName) + QStringLiteral(" is not reached with Tab")), __FILE__,
                     __LINE__);
        return false;
    }
    field->setProperty("text", QString());
    typeText(window, text);
    return true;
}

bool onScreen(QQuickWindow *window, const QString &text) { return isShown(findText(window, text)); }

} // namespace

class WindowAuthTest : public WindowTestCase {
    Q_OBJECT

    // Opens `location` over the shell once the session is known and the
    // splash has given way, and waits for its screen.
    static bool openPage(ShopApp &app, const QString &location, const QString &routeName)
    {
        const bool known = QTest::qWaitFor(
            [&] {
                return app.scope()->session()->phase() != SessionNotifier::Loading
                    && app.router()->routeName() == QLatin1String("home");
            },
            contentTimeoutMs);
        if (!known)
            return false;
        app.router()->push(location);
        return QTest::qWaitFor([&] { return app.router()->routeName() == routeName; }, 5000);
    }

private slots:
    // A guest with two lines in the cart signs in on the way to the checkout:
    // the first field has the focus, empty fields are stopped by the
    // validators, a wrong password and a blocked account show their messages
    // and keep the typed text, and the demo shopper's e-mail and password
    // typed with Tab and Enter land on "/checkout" with both lines merged.
    void signInOnTheWayToTheCheckout()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->session()->phase(), SessionNotifier::Guest, contentTimeoutMs);
        const HomeData home = test::await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
        QVERIFY(!home.rails.isEmpty() && home.rails.first().products.size() >= 2);
        CartNotifier *cart = app.scope()->cart();
        test::await(cart->add(home.rails.first().products.at(0)));
        test::await(cart->add(home.rails.first().products.at(1)));
        QCOMPARE(cart->count(), qint64(2));
        QList<qint64> guestVariants;
        for (const CartLine &line : cart->state().lines)
            guestVariants << line.variantId;

        QVERIFY(openPage(app, Routes::login(Routes::checkout()), QStringLiteral("login")));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("submitButton"))));
        QQuickItem *email = textFieldOf(findNamed(window, QStringLiteral("emailField")));
        QVERIFY(email);
        QTRY_VERIFY(email->hasActiveFocus()); // the first field
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("auth-login-empty-1280"));

        // Enter on the empty form: the validators' messages, nothing sent.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(onScreen(window, QStringLiteral("Введите почту")));
        QVERIFY(onScreen(window, QStringLiteral("Введите пароль")));
        QCOMPARE(app.router()->routeName(), QStringLiteral("login"));
        saveScreenshot(window, QStringLiteral("auth-login-errors-1280"));

        // A wrong password: the server's message; the typed text stays.
        typeText(window, demoEmail);
        QTest::keyClick(window, Qt::Key_Tab);
        typeText(window, QStringLiteral("wrong-pass"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(window, QStringLiteral("Неверная почта или пароль.")), contentTimeoutMs);
        QCOMPARE(textOf(window, "emailField"), demoEmail);
        QCOMPARE(textOf(window, "passwordField"), QStringLiteral("wrong-pass"));
        QVERIFY(!onScreen(window, QStringLiteral("Введите почту")));
        // The password is hidden until the eye shows it.
        QQuickItem *password = textFieldOf(findNamed(window, QStringLiteral("passwordField")));
        QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
        tap(window, findNamed(window, QStringLiteral("revealButton")));
        QTRY_COMPARE(password->property("echoMode").toInt(), 0); // TextInput.Normal
        QTest::qWait(300); // the button's busy state fades out
        saveScreenshot(window, QStringLiteral("auth-login-refused-1280"));

        // The blocked account: its own message, still a guest with the cart.
        QVERIFY(typeInto(window, "emailField", QStringLiteral("blocked@example.com")));
        QVERIFY(typeInto(window, "passwordField", demoPassword));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(window, QStringLiteral("Аккаунт заблокирован. Напишите нам на почту магазина.")),
                                 contentTimeoutMs);
        QCOMPARE(app.scope()->session()->phase(), SessionNotifier::Guest);
        QCOMPARE(cart->count(), qint64(2));

        // The demo shopper, typed and sent with Enter from the e-mail field.
        QVERIFY(typeInto(window, "emailField", demoEmail));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), QStringLiteral("/checkout"), contentTimeoutMs);
        QCOMPARE(app.scope()->session()->phase(), SessionNotifier::Authenticated);
        QTRY_VERIFY_WITH_TIMEOUT(!cart->loading(), contentTimeoutMs);
        for (qint64 variant : guestVariants)
            QTRY_VERIFY2_WITH_TIMEOUT(cart->quantityOf(variant) >= 1, qPrintable(QString::number(variant)), contentTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->localStore().lastEmail(), demoEmail, contentTimeoutMs);
    }

    // A new account from the registration page: the validators and the
    // consent first, then the account, signed in and on the home page.
    void registerAFreshAccount()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 480);
        QVERIFY(window);
        QVERIFY(openPage(app, Routes::registration(), QStringLiteral("register")));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("submitButton"))));
        QTRY_VERIFY(textFieldOf(findNamed(window, QStringLiteral("nameField")))->hasActiveFocus());

        // Tab leads through the fields in the order they are drawn.
        const auto focusedField = [window](const char *objectName) {
            QQuickItem *field = textFieldOf(findNamed(window, QString::fromLatin1(objectName)));
            return field && field->hasActiveFocus();
        };
        typeText(window, QStringLiteral("Вера"));
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(focusedField("emailField"));
        typeText(window, QStringLiteral("vera.example.com"));
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(focusedField("phoneField"));
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(focusedField("passwordField"));
        typeText(window, QStringLiteral("1234567"));
        QCOMPARE(textOf(window, "nameField"), QStringLiteral("Вера"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(onScreen(window, QStringLiteral("Введите почту")));
        QVERIFY(onScreen(window, QStringLiteral("Не короче 8 символов")));

        const QString email = QStringLiteral("vera-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        QVERIFY(typeInto(window, "emailField", email));
        QVERIFY(typeInto(window, "passwordField", QStringLiteral("12345678")));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(onScreen(window, QStringLiteral("Без согласия с документами регистрация невозможна.")));
        QVERIFY(!onScreen(window, QStringLiteral("Введите почту")));
        QCOMPARE(app.scope()->session()->phase(), SessionNotifier::Guest);

        // The consent with the keyboard: Tab to the box, Space ticks it.
        QQuickItem *consent = findNamed(window, QStringLiteral("consentBox"));
        QVERIFY(focusByTab(window, consent));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(consent->property("checked").toBool());
        // Enter in a field sends the form.
        QVERIFY(focusByTab(window, textFieldOf(findNamed(window, QStringLiteral("passwordField")))));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->session()->phase(), SessionNotifier::Authenticated, contentTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), QStringLiteral("/home"), contentTimeoutMs);
        QCOMPARE(app.scope()->session()->me()->name, QStringLiteral("Вера"));
        QCOMPARE(app.scope()->session()->me()->email, email);
    }

    // The profile tab signed in, the settings' password check, and signing
    // out through the dialog: "Отмена" keeps the shopper, "Выйти" ends it.
    void profileSettingsAndSignOut()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->session()->phase(), SessionNotifier::Guest, contentTimeoutMs);
        app.router()->go(Routes::profile());
        QTRY_VERIFY(onScreen(window, QStringLiteral("Войдите в аккаунт")));

        signInAsDemo(app);
        QTRY_VERIFY(onScreen(window, QStringLiteral("Алексей Демин")));
        QVERIFY(onScreen(window, QStringLiteral("Кабинет")));
        QVERIFY(onScreen(window, QStringLiteral("Мои заказы")));
        QVERIFY(onScreen(window, QStringLiteral("баллов")));

        // Settings from the menu: the profile's values in the fields.
        // The menu is tapped once it is laid out, as a shopper sees it.
        QQuickItem *settingsRow = findText(window, QStringLiteral("Настройки профиля"));
        QVERIFY(settingsRow);
        waitUntilStill(window, settingsRow, 3, 100);
        tap(window, settingsRow);
        QTRY_COMPARE(app.router()->routeName(), QStringLiteral("settings"));
        QTRY_COMPARE(textOf(window, "nameField"), QStringLiteral("Алексей Демин"));
        QCOMPARE(textOf(window, "emailField"), demoEmail);
        QTRY_VERIFY(textFieldOf(findNamed(window, QStringLiteral("nameField")))->hasActiveFocus());

        // A mismatch is caught before sending, under the repeat field only.
        QVERIFY(typeInto(window, "currentPasswordField", demoPassword));
        QVERIFY(typeInto(window, "newPasswordField", QStringLiteral("newpass123")));
        QVERIFY(typeInto(window, "repeatPasswordField", QStringLiteral("newpass12")));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(onScreen(window, QStringLiteral("Пароли не совпадают.")));
        QVERIFY(!findNamed(window, QStringLiteral("savePasswordButton"))->property("text").toString().contains(QStringLiteral("Сохраняем")));
        QCOMPARE(textOf(window, "newPasswordField"), QStringLiteral("newpass123")); // kept

        // A refused profile: the server's message under "Почта", not under
        // the password form's fields.
        QVERIFY(typeInto(window, "emailField", QStringLiteral("broken")));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(window, QStringLiteral("Проверьте адрес почты.")), contentTimeoutMs);
        QCOMPARE(textOf(window, "emailField"), QStringLiteral("broken"));
        QCOMPARE(app.scope()->session()->me()->email, demoEmail);

        // Back on the profile tab: the dialog, cancelled, then confirmed.
        app.router()->go(Routes::profile());
        QTRY_VERIFY(onScreen(window, QStringLiteral("Выйти")));
        QTest::qWait(400); // the settings page has left and no longer covers the tab
        tap(window, findText(window, QStringLiteral("Выйти")));
        QTRY_VERIFY(onScreen(window, QStringLiteral("Выйти из аккаунта?")));
        tap(window, findText(window, QStringLiteral("Отмена")));
        QTRY_VERIFY(!onScreen(window, QStringLiteral("Выйти из аккаунта?")));
        QCOMPARE(app.scope()->session()->phase(), SessionNotifier::Authenticated);
        QVERIFY(onScreen(window, QStringLiteral("Алексей Демин")));

        tap(window, findText(window, QStringLiteral("Выйти")));
        QTRY_VERIFY(onScreen(window, QStringLiteral("Выйти из аккаунта?")));
        // The dialog's "Выйти" stands beside "Отмена", the same size, 10 px
        // to its right (the menu row of the same name lies under the dialog).
        QTest::qWait(250); // the dialog has risen
        QQuickItem *cancel = findText(window, QStringLiteral("Отмена"));
        QVERIFY(cancel);
        while (cancel->parentItem() && !cancel->inherits("QQuickAbstractButton"))
            cancel = cancel->parentItem();
        const QPoint confirm = cancel->mapToScene(QPointF(cancel->width() * 1.5 + 10, cancel->height() / 2)).toPoint();
        QTest::mouseMove(window, confirm);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, confirm);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, confirm, 80);
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->session()->phase(), SessionNotifier::Guest, contentTimeoutMs);
        QTRY_VERIFY(onScreen(window, QStringLiteral("Войдите в аккаунт")));
        QCOMPARE(app.router()->routeName(), QStringLiteral("profile"));
    }

    // Every form empty and with its errors, the profile of a guest and of the
    // demo shopper, and settings, at both widths, for a reviewer.
    void screenshots_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("480") << 480;
        QTest::newRow("1280") << 1280;
    }
    void screenshots()
    {
        QFETCH(int, width);
        const QString suffix = QStringLiteral("-%1").arg(width);
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, width);
        QVERIFY(window);

        QVERIFY(openPage(app, Routes::login(), QStringLiteral("login")));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("submitButton"))));
        QTest::qWait(450);
        saveScreenshot(window, QStringLiteral("auth-login-empty") + suffix);
        tap(window, findNamed(window, QStringLiteral("submitButton")));
        QTRY_VERIFY(onScreen(window, QStringLiteral("Введите почту")));
        saveScreenshot(window, QStringLiteral("auth-login-errors") + suffix);

        tap(window, findNamed(window, QStringLiteral("registerLink")));
        QTRY_COMPARE(app.router()->routeName(), QStringLiteral("register"));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("consentBox"))));
        QTest::qWait(450);
        saveScreenshot(window, QStringLiteral("auth-register-empty") + suffix);
        // The demo shopper's e-mail: the server's message under "Почта".
        QVERIFY(typeInto(window, "nameField", QStringLiteral("Гость")));
        QVERIFY(typeInto(window, "emailField", demoEmail));
        QVERIFY(typeInto(window, "passwordField", QStringLiteral("12345678")));
        QVERIFY(focusByTab(window, findNamed(window, QStringLiteral("consentBox"))));
        QTest::keyClick(window, Qt::Key_Space);
        tap(window, findNamed(window, QStringLiteral("submitButton")));
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Эта почта уже зарегистрирована.")), contentTimeoutMs);
        QTest::qWait(350); // the button's busy state fades out
        saveScreenshot(window, QStringLiteral("auth-register-errors") + suffix);

        app.router()->go(Routes::profile());
        QTRY_VERIFY(onScreen(window, QStringLiteral("Войдите в аккаунт")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("auth-profile-guest") + suffix);

        signInAsDemo(app);
        QTRY_VERIFY(onScreen(window, QStringLiteral("Алексей Демин")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("auth-profile-demo") + suffix);

        app.router()->push(Routes::settings());
        QTRY_COMPARE(textOf(window, "nameField"), QStringLiteral("Алексей Демин"));
        QTest::qWait(450);
        saveScreenshot(window, QStringLiteral("auth-settings") + suffix);
    }
};

QTEST_MAIN(WindowAuthTest)
#include "window_auth_test.moc"
