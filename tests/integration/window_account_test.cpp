// The account's own screens in the real client against the demo shop, signed
// in as the demo shopper: deleting a saved address and a recipient (and a
// deletion the shop refuses, which keeps the card and shows a toast), the
// notifications clearing the bell's badge, and the chat, where a message goes
// out on Enter, shows as written and the shop's answer arrives through the
// polling. Every screen is photographed at 480 and 1280 px; a QML warning
// printed during a test fails it.
#include "app/qml_plugins.h"
#include "app/shop_app.h"
#include "await.h"
#include "client_config.h"
#include "client_window.h"
#include "data/auth_repository.h"
#include "demo_server.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QTest>
#include <utility>

using namespace shop;
using namespace shop::test;

namespace {

// The demo shop answers in the chat after 300 ms, and the client polls every
// 700 ms instead of every 8 s. The window opens on `startRoute`.
struct SignedInClient {
    explicit SignedInClient(const QString &startRoute) : app(config(startRoute)) {}

    DemoServer server{{QStringLiteral("--chat-delay-ms"), QStringLiteral("300")}};
    QTemporaryDir dir;
    ShopApp app;

    AppConfig config(const QString &startRoute) const
    {
        AppConfig c = clientConfig(server.apiUrl(), dir);
        c.chatPollIntervalMs = 700;
        c.startRoute = startRoute;
        return c;
    }
};

// The card (AccountCard) whose heading reads `heading`, or null.
QQuickItem *cardOf(QQuickWindow *window, const QString &heading)
{
    const auto cards = findItems(window->contentItem(), [&heading](QQuickItem *item) {
        if (item->objectName() != QLatin1String("accountCard"))
            return false;
        return !findItems(item, [&heading](QQuickItem *i) {
                    return i->objectName() == QLatin1String("cardHeading") && i->property("text").toString() == heading;
                }).isEmpty();
    });
    return cards.isEmpty() ? nullptr : cards.constFirst();
}

QQuickItem *removeButtonOf(QQuickItem *card)
{
    const auto buttons = findItems(card, [](QQuickItem *i) { return i->objectName() == QLatin1String("removeButton"); });
    return buttons.isEmpty() ? nullptr : buttons.constFirst();
}

// Presses the bin of the card `heading` and confirms in the dialog.
bool removeThroughDialog(QQuickWindow *window, const QString &heading, const QString &question)
{
    QQuickItem *card = cardOf(window, heading);
    QQuickItem *bin = card ? removeButtonOf(card) : nullptr;
    if (!bin)
        return false;
    click(window, bin);
    if (!QTest::qWaitFor([&] { return findText(window, question) != nullptr; }, 5000))
        return false;
    QTest::qWait(250); // the dialog's entrance
    QQuickItem *confirm = findText(window, QStringLiteral("Удалить"));
    if (!confirm)
        return false;
    click(window, confirm);
    return QTest::qWaitFor([&] { return findText(window, question) == nullptr; }, 5000);
}

// The count shown on the home bar's bell, or 0 when it shows none.
int bellCount(QQuickWindow *window)
{
    const auto bells = findItems(window->contentItem(), [](QQuickItem *i) {
        return i->property("tooltip").toString() == QStringLiteral("Уведомления");
    });
    if (bells.isEmpty())
        return -1;
    const auto counts = findItems(bells.constFirst(), [](QQuickItem *i) {
        return i->objectName() == QLatin1String("countText") && isShown(i);
    });
    return counts.isEmpty() ? 0 : counts.constFirst()->property("text").toInt();
}

QQuickItem *named(QQuickWindow *window, const QString &name) { return findNamed(window, name); }

// Types `text` into the focused item as a keyboard would, one character at a
// time (QTest's own typing knows Latin-1 only).
void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(window, &release);
    }
}

} // namespace

class WindowAccountTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // Deleting asks first, then the card leaves after the list reloads. A
    // deletion the shop refuses (the address was already deleted elsewhere)
    // shows the shop's message in a toast and keeps the card.
    void addressesAndRecipientsAreDeleted()
    {
        // Opened from the command line: the guest's prompt gives way to the
        // lists once the shopper signs in.
        SignedInClient client(Routes::addresses());
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openSignedIn(client.app, 1280, Routes::addresses());
        QVERIFY(window);

        QTRY_VERIFY_WITH_TIMEOUT(cardOf(window, QStringLiteral("Работа")), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(cardOf(window, QStringLiteral("Мария Демина")), contentTimeoutMs);
        QVERIFY(cardOf(window, QStringLiteral("Дом")));
        QVERIFY(findText(window, QStringLiteral("Основной")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("account-addresses-1280"));
        window->resize(480, 860);
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("account-addresses-lists-480"));
        window->resize(1280, 860);
        QTest::qWait(500);

        // The bin asks; "Отмена" keeps the card without a request.
        click(window, removeButtonOf(cardOf(window, QStringLiteral("Работа"))));
        QTRY_VERIFY(findText(window, QStringLiteral("Удалить адрес?")));
        QTest::qWait(250);
        saveScreenshot(window, QStringLiteral("account-addresses-confirm-1280"));
        click(window, findText(window, QStringLiteral("Отмена")));
        QTRY_VERIFY(!findText(window, QStringLiteral("Удалить адрес?")));
        QVERIFY(cardOf(window, QStringLiteral("Работа")));

        QVERIFY(removeThroughDialog(window, QStringLiteral("Работа"), QStringLiteral("Удалить адрес?")));
        QTRY_VERIFY_WITH_TIMEOUT(!cardOf(window, QStringLiteral("Работа")), contentTimeoutMs);
        QVERIFY(cardOf(window, QStringLiteral("Дом")));

        QVERIFY(removeThroughDialog(window, QStringLiteral("Мария Демина"), QStringLiteral("Удалить получателя?")));
        QTRY_VERIFY_WITH_TIMEOUT(!cardOf(window, QStringLiteral("Мария Демина")), contentTimeoutMs);
        QVERIFY(cardOf(window, QStringLiteral("Алексей Демин")));

        // The last address goes from elsewhere; this screen still shows it,
        // and its deletion is refused.
        const auto *shown = client.app.scope()->accountLoaders().addresses->state().valueOrPrevious().operator->();
        QVERIFY(shown && shown->size() == 1);
        await(client.app.scope()->authRepository().deleteAddress(shown->constFirst().id), contentTimeoutMs);
        QVERIFY(removeThroughDialog(window, QStringLiteral("Дом"), QStringLiteral("Удалить адрес?")));
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Не найдено.")), contentTimeoutMs);
        QVERIFY(cardOf(window, QStringLiteral("Дом")));
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("account-addresses-refused-1280"));

        // F5 reloads both lists: the address is gone and the hint shows.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Адрес сохранится сам при первом заказе курьером.")),
                                 contentTimeoutMs);
        QVERIFY(!cardOf(window, QStringLiteral("Дом")));

        window->resize(480, 860);
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("account-addresses-480"));
    }

    // The bell counts the unread notifications until the screen opens; the
    // screen shows them with their marks, and on the way back the bell's
    // badge is gone.
    void notificationsClearTheBadges()
    {
        SignedInClient client(Routes::home());
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openSignedIn(client.app, 480, Routes::home());
        QVERIFY(window);
        Router *router = client.app.router();
        QTRY_COMPARE_WITH_TIMEOUT(bellCount(window), 3, contentTimeoutMs);

        router->push(Routes::notifications());
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Скидки недели")), contentTimeoutMs);
        QVERIFY(findText(window, QStringLiteral("300 приветственных баллов")));
        const auto dots = findItems(window->contentItem(), [](QQuickItem *i) {
            return i->objectName() == QLatin1String("unreadDot") && isShown(i);
        });
        QCOMPARE(dots.size(), 3); // the marks the list arrived with stay for this visit
        QTRY_COMPARE_WITH_TIMEOUT(client.app.scope()->session()->me()->unreadNotifications, qint64(0), contentTimeoutMs);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("account-notifications-480"));
        window->resize(1280, 860);
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("account-notifications-1280"));

        router->pop();
        QTRY_COMPARE(router->location(), QStringLiteral("/home"));
        QTRY_COMPARE(bellCount(window), 0);

        // The next visit shows them read.
        router->push(Routes::notifications());
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Скидки недели")), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(findItems(window->contentItem(), [](QQuickItem *i) {
                                     return i->objectName() == QLatin1String("unreadDot") && isShown(i);
                                 }).isEmpty(),
                                 contentTimeoutMs);
        // A notification about an order opens the order.
        const auto onTheWay = findItems(window->contentItem(), [](QQuickItem *i) {
            return i->objectName() == QLatin1String("notificationTitle")
                && i->property("text").toString().endsWith(QStringLiteral("в пути"));
        });
        QCOMPARE(onTheWay.size(), 1);
        const QString orderId = onTheWay.constFirst()->property("text").toString().section(QChar(0x2116), 1).section(QLatin1Char(' '), 0, 0);
        // The page slides in: the click waits until the row has come to rest.
        click(window, onTheWay.constFirst());
        QTRY_COMPARE(router->location(), Routes::order(orderId.toLongLong()));
    }

    // Enter sends and Shift+Enter starts a new line; the message shows as
    // written (markup and all), the composer empties, the list sits at the
    // bottom, and the shop's answer arrives by the polling.
    void chatSendsAndTheShopAnswers()
    {
        SignedInClient client(Routes::chat());
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openSignedIn(client.app, 1280, Routes::chat());
        QVERIFY(window);

        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Спасибо, уже не нужно, заберу сам.")), contentTimeoutMs);
        QTRY_VERIFY(findText(window, QStringLiteral("Демо-лавка")));
        QVERIFY(findText(window, QStringLiteral("Анна, поддержка")));
        QQuickItem *list = named(window, QStringLiteral("chatList"));
        QVERIFY(list);
        QTRY_VERIFY(list->property("atYEnd").toBool());
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("account-chat-1280"));

        QQuickItem *field = named(window, QStringLiteral("composerField"));
        QVERIFY(field);
        click(window, field);
        QTRY_VERIFY(field->hasActiveFocus());

        // One character and Enter: nothing goes out, the text stays.
        typeText(window, QStringLiteral("a"));
        QTest::keyClick(window, Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(field->property("text").toString(), QStringLiteral("a"));
        QTest::keyClick(window, Qt::Key_Backspace);

        const int before = list->property("count").toInt();
        typeText(window, QStringLiteral("<b>Когда"));
        QTest::keyClick(window, Qt::Key_Return, Qt::ShiftModifier);
        typeText(window, QStringLiteral("привезут?</b>"));
        const QString typed = QStringLiteral("<b>Когда\nпривезут?</b>");
        QCOMPARE(field->property("text").toString(), typed);
        QCOMPARE(list->property("count").toInt(), before); // Shift+Enter sent nothing
        QTest::keyClick(window, Qt::Key_Return);

        QTRY_VERIFY_WITH_TIMEOUT(findText(window, typed), contentTimeoutMs);
        QCOMPARE(findText(window, typed)->property("textFormat").toInt(), int(Qt::PlainText));
        QTRY_COMPARE(field->property("text").toString(), QString());
        QTRY_VERIFY(list->property("atYEnd").toBool());

        // The shop's answer about delivery comes with a later poll.
        const auto answer = [window] {
            return findItems(window->contentItem(), [](QQuickItem *i) {
                return i->objectName() == QLatin1String("bubbleBody")
                    && i->property("text").toString().startsWith(QStringLiteral("Курьер привозит заказ"));
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(!answer().isEmpty(), contentTimeoutMs);
        QCOMPARE(list->property("count").toInt(), before + 2);
        QTRY_VERIFY(list->property("atYEnd").toBool());
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("account-chat-answered-1280"));

        window->resize(480, 860);
        QTest::qWait(600);
        saveScreenshot(window, QStringLiteral("account-chat-480"));
    }
};

QTEST_MAIN(WindowAccountTest)
#include "window_account_test.moc"
