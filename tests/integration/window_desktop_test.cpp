// The desktop's gestures in the real client: a text field's right-click
// menu, enabled by what each entry can do, and doing it (cut, paste, select
// all, delete, undo), the same through the keys (Shift+Delete, Shift+Insert,
// Ctrl+Insert, Shift+F10), a masked field giving nothing away; the keyboard
// help on F1 and Ctrl+?, which lists the one table every Shortcut of the
// window takes its keys from, takes the keys and gives them back on Esc;
// and "Скопировать" beside order and tracking numbers. Screenshots of the
// menu and the help at 480 and 1280 px go to <build>/screenshots.
#include "app/shop_app.h"
#include "client_window.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "ui/controls/keyboard_shortcuts.h"
#include "window_test_case.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

// The text inputs on screen, in the order they are laid out.
QList<QQuickItem *> textFields(QQuickWindow *window)
{
    return findItems(window->contentItem(), [](QQuickItem *i) { return i->inherits("QQuickTextInput") && isShown(i); });
}

QObject *menuOf(QQuickItem *field)
{
    return field->findChild<QObject *>(QStringLiteral("textContextMenu"));
}

bool menuOpen(QQuickItem *field) { return menuOf(field) && menuOf(field)->property("opened").toBool(); }

QQuickItem *entry(QQuickWindow *window, const char *name) { return findNamed(window, QLatin1String(name)); }

// Which of the six entries are enabled, as letters: u(ndo) x(cut) c(opy)
// v(paste) d(elete) a(ll), '-' for a disabled one.
QString enabledEntries(QQuickWindow *window)
{
    QString out;
    const std::pair<const char *, char> entries[] = {{"undoItem", 'u'}, {"cutItem", 'x'},    {"copyItem", 'c'},
                                                     {"pasteItem", 'v'}, {"deleteItem", 'd'}, {"selectAllItem", 'a'}};
    for (const auto &[name, letter] : entries) {
        QQuickItem *item = entry(window, name);
        out += item && item->isEnabled() ? QLatin1Char(letter) : QLatin1Char('-');
    }
    return out;
}

void rightClick(QQuickWindow *window, QQuickItem *item)
{
    // Once the page has come to rest (it slides in when pushed).
    QPointF last(-1, -1);
    for (int i = 0; i < 50 && item->mapToScene({}) != last; ++i) {
        last = item->mapToScene({});
        QTest::qWait(50);
    }
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
}

void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString textOf(QQuickItem *field) { return field->property("text").toString(); }

void select(QQuickItem *field, int start, int end)
{
    QMetaObject::invokeMethod(field, "select", Q_ARG(int, start), Q_ARG(int, end));
}

// Every Shortcut item under `root`, by the keys it answers to.
QStringList shortcutKeys(QObject *root)
{
    QStringList out;
    for (QObject *o : root->findChildren<QObject *>()) {
        if (qstrcmp(o->metaObject()->className(), "QQuickShortcut") != 0)
            continue;
        QVariantList sequences = o->property("sequences").toList();
        sequences << o->property("sequence");
        for (const QVariant &s : sequences) {
            const QString text = s.typeId() == QMetaType::Int
                                     ? QKeySequence(QKeySequence::StandardKey(s.toInt())).toString(QKeySequence::PortableText)
                                     : s.toString();
            if (!text.isEmpty())
                out << text;
        }
    }
    return out;
}

} // namespace

class WindowDesktopTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void textFieldMenuFollowsWhatEachEntryCanDo()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openActive(client.app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(client.app.router()->location(), QStringLiteral("/home"), contentTimeoutMs);
        client.app.router()->push(Routes::login());
        QTRY_COMPARE(textFields(window).size(), 2); // e-mail and password
        QQuickItem *email = textFields(window).at(0);
        QQuickItem *password = textFields(window).at(1);
        QGuiApplication::clipboard()->clear();

        // An empty field, an empty clipboard: nothing to do.
        rightClick(window, email);
        QTRY_VERIFY(menuOpen(email));
        QCOMPARE(enabledEntries(window), QStringLiteral("------"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!menuOpen(email));
        QVERIFY(email->hasActiveFocus());

        typeText(window, QStringLiteral("shopper@example.com"));
        select(email, 8, 15); // "example"
        rightClick(window, email);
        QTRY_VERIFY(menuOpen(email));
        QCOMPARE(enabledEntries(window), QStringLiteral("uxc-da"));
        QCOMPARE(email->property("selectedText").toString(), QStringLiteral("example")); // kept while the menu is open
        QTest::qWait(300);
        QVERIFY(!saveScreenshot(window, QStringLiteral("text-menu-1280")).isEmpty());

        click(window, entry(window, "cutItem"));
        QTRY_VERIFY(!menuOpen(email));
        QCOMPARE(textOf(email), QStringLiteral("shopper@.com"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("example"));
        QVERIFY(email->hasActiveFocus());

        // The clipboard has text now: "Вставить" puts it back at the caret.
        window->resize(480, 860);
        QTRY_COMPARE(window->width(), 480);
        rightClick(window, email);
        QTRY_VERIFY(menuOpen(email));
        QCOMPARE(enabledEntries(window), QStringLiteral("u--v-a"));
        QTest::qWait(300);
        QVERIFY(!saveScreenshot(window, QStringLiteral("text-menu-480")).isEmpty());
        click(window, entry(window, "pasteItem"));
        QTRY_COMPARE(textOf(email), QStringLiteral("shopper@example.com"));

        // Select all, delete, and undo brings the text back.
        rightClick(window, email);
        QTRY_VERIFY(menuOpen(email));
        click(window, entry(window, "selectAllItem"));
        QTRY_COMPARE(email->property("selectedText").toString(), QStringLiteral("shopper@example.com"));
        rightClick(window, email);
        QTRY_VERIFY(menuOpen(email));
        click(window, entry(window, "deleteItem"));
        QTRY_COMPARE(textOf(email), QString());
        rightClick(window, email);
        QTRY_VERIFY(menuOpen(email));
        click(window, entry(window, "undoItem"));
        QTRY_COMPARE(textOf(email), QStringLiteral("shopper@example.com"));
        window->resize(1280, 860);

        // The keys of the desktop do the same.
        select(email, 8, 15);
        QTest::keyClick(window, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("example"));
        select(email, 7, 8);
        QTest::keyClick(window, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(textOf(email), QStringLiteral("shopperexample.com"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("@"));
        QTest::keyClick(window, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(textOf(email), QStringLiteral("shopper@example.com"));
        // Shift+F10 opens the menu where the caret is; Esc closes it.
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menuOpen(email));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!menuOpen(email));
        QVERIFY(email->hasActiveFocus());

        // A masked field does not hand its text out.
        click(window, password);
        QTRY_VERIFY(password->hasActiveFocus());
        typeText(window, QStringLiteral("secret12"));
        select(password, 0, 8);
        rightClick(window, password);
        QTRY_VERIFY(menuOpen(password));
        QCOMPARE(enabledEntries(window), QStringLiteral("u--vda"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!menuOpen(password));
    }

    void helpListsTheShortcutsAndGivesTheKeysBack()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), QStringLiteral("/home"), contentTimeoutMs);

        // Every Shortcut the window makes on these pages answers to keys the
        // help lists.
        for (const QString &route : {Routes::home(), Routes::search(), Routes::orders(), Routes::order(4), Routes::favorites(),
                                     Routes::notifications(), Routes::addresses(), Routes::login()}) {
            app.router()->push(route);
            QTRY_COMPARE(app.router()->location(), route);
            QTest::qWait(300);
            const QStringList keys = shortcutKeys(window);
            QVERIFY(!keys.isEmpty());
            for (const QString &k : keys)
                QVERIFY2(shortcutListed(k), qPrintable(route + QStringLiteral(": ") + k + QStringLiteral(" is not in the help")));
        }
        QVERIFY(shortcutKeys(window).contains(QStringLiteral("F1")));

        QQuickItem *email = textFields(window).value(0);
        QVERIFY(email);
        click(window, email);
        QTRY_VERIFY(email->hasActiveFocus());
        auto *dialog = window->findChild<QObject *>(QStringLiteral("shortcutsDialog"));
        QVERIFY(dialog);

        QTest::keyClick(window, Qt::Key_F1);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The keys are inside the list (with its current row).
        const auto inList = [window] {
            for (QQuickItem *i = window->activeFocusItem(); i; i = i->parentItem()) {
                if (i->objectName() == QLatin1String("shortcutsList"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(inList());
        for (const KeyboardShortcut &s : keyboardShortcuts()) {
            QVERIFY2(findText(window, s.keysText), qPrintable(s.keysText));
            QVERIFY2(findText(window, s.description), qPrintable(s.description));
        }
        QVERIFY(findText(window, QStringLiteral("Сочетания клавиш")));
        shoot(window, QStringLiteral("shortcuts-help"));
        QVERIFY(dialog->property("opened").toBool());

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_VERIFY(email->hasActiveFocus());

        // Ctrl+? as a keyboard sends it (the question mark takes Shift).
        QTest::keyClick(window, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(dialog->property("opened").toBool());
        click(window, findText(window, QStringLiteral("Закрыть")));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_VERIFY(email->hasActiveFocus());
    }

    void orderAndTrackingNumbersAreCopied()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, 1280);
        QVERIFY(window);
        QGuiApplication::clipboard()->clear();

        // On a card of the list the button copies, and does not open the order.
        app.router()->push(Routes::orders());
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Заказ №4")), contentTimeoutMs);
        const auto copyButtons = findItems(window->contentItem(), [](QQuickItem *i) {
            return i->objectName() == QLatin1String("copyOrderNumber") && isShown(i);
        });
        QVERIFY(!copyButtons.isEmpty());
        QQuickItem *nearest = nullptr;
        const qreal titleY = findText(window, QStringLiteral("Заказ №4"))->mapToScene({}).y();
        for (QQuickItem *b : copyButtons) {
            if (!nearest || qAbs(b->mapToScene({}).y() - titleY) < qAbs(nearest->mapToScene({}).y() - titleY))
                nearest = b;
        }
        click(window, nearest);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4"));
        QTRY_VERIFY(findText(window, QStringLiteral("Скопировано")));
        QCOMPARE(app.router()->location(), Routes::orders());

        // On the order page: its number in the bar, the tracking number.
        app.router()->push(Routes::order(4));
        QTRY_VERIFY_WITH_TIMEOUT(findNamed(window, QStringLiteral("copyTrackingNumber")), contentTimeoutMs);
        QGuiApplication::clipboard()->clear();
        QQuickItem *tracking = findNamed(window, QStringLiteral("copyTrackingNumber"));
        click(window, tracking);
        QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        const QString number = QGuiApplication::clipboard()->text();
        QVERIFY2(findText(window, number), qPrintable(number)); // what the page shows
        QVERIFY(number != QLatin1String("4"));
        const auto barButtons = findItems(window->contentItem(), [](QQuickItem *i) {
            return i->objectName() == QLatin1String("copyOrderNumber") && isShown(i);
        });
        QCOMPARE(barButtons.size(), 1);
        click(window, barButtons.first());
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4"));
        QTRY_VERIFY(findText(window, QStringLiteral("Скопировано")));
        shoot(window, QStringLiteral("order-copied"));

        // An order placed with a promo code offers the code to copy; one
        // without shows no such button.
        QVERIFY(!isShown(findNamed(window, QStringLiteral("copyPromoCode"))));
        app.router()->push(Routes::order(2));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findText(window, QStringLiteral("SALE10"))), contentTimeoutMs);
        QGuiApplication::clipboard()->clear();
        QQuickItem *promo = findNamed(window, QStringLiteral("copyPromoCode"));
        QVERIFY(promo && promo->isVisible());
        click(window, promo);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("SALE10"));
        QTRY_VERIFY(findText(window, QStringLiteral("Скопировано")));
    }
};

QTEST_MAIN(WindowDesktopTest)
#include "window_desktop_test.moc"
