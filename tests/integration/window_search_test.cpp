// The search screen in the real client against the demo shop on loopback,
// behind a relay that counts every request: Ctrl+F opens it with the field
// focused (the home page keeps the key for its own bar's field), typed text is searched once after the pause, Down moves into the
// results, Esc clears the field and a second Esc goes back; a wrong-layout
// and a typo query show their correction panels, and "Искать как набрано"
// searches with exact = 1 into the empty state; a route text is searched at
// once, and coming back from a product shows the same results without a new
// request. Screenshots of every state at 480 and 1280 px go to
// <build>/screenshots. A QML warning printed during a test fails it.
#include "app/shop_app.h"
#include "photo_check.h"
#include "client_window.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "relayed_client.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrlQuery>

using namespace shop;
using namespace shop::test;

namespace {

// "q" (and " exact=1" when sent) of every search request through the
// client's relay so far.
QStringList searchesOf(const RelayedClient &client)
{
    QStringList out;
    for (const QString &sent : client.queriesOf(QStringLiteral("/catalog/search"))) {
        const QUrlQuery query(sent);
        const QString exact = query.queryItemValue(QStringLiteral("exact"));
        out << query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded)
                   + (exact.isEmpty() ? QString() : QStringLiteral(" exact=") + exact);
    }
    return out;
}

QQuickItem *searchField(QQuickWindow *window) { return findNamed(window, QStringLiteral("searchField")); }

bool isInside(QQuickItem *item, QQuickItem *ancestor)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (i == ancestor)
            return true;
    }
    return false;
}

// Types `text` into the window's focused item, one key at a time, as a
// keyboard would (QTest types only Latin-1 into a window).
void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, window, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, QString(c), Qt::NoModifier);
    }
}

} // namespace

class WindowSearchTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // Ctrl+F from a tab, typing, the pause, Down, Esc and Esc again.
    void keyboardJourney()
    {
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        // Shortcuts reach only the window that has the keyboard.
        QQuickWindow *window = openActive(client.app, 1280);
        QVERIFY(window);
        Router *router = client.app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);

        // On the home page Ctrl+F opens the search field of its own bar
        // rather than the search page.
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Все разделы")), contentTimeoutMs);
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(findNamed(window, QStringLiteral("openForm")));
        QTRY_VERIFY(searchField(window) && searchField(window)->hasActiveFocus());
        QCOMPARE(router->routeName(), QStringLiteral("home"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!findNamed(window, QStringLiteral("openForm")));

        router->switchBranch(2);
        QTRY_COMPARE(router->currentBranch(), 2);
        const QString tab = router->routeName();

        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(router->routeName(), QStringLiteral("search"));
        QTRY_VERIFY(searchField(window) && searchField(window)->hasActiveFocus());
        QVERIFY(isShown(findText(window, QStringLiteral("Начните вводить"))));
        QVERIFY(!isShown(findNamed(window, QStringLiteral("historyHeader"))));

        // Typed at a person's pace, each key well inside the pause.
        for (const QString &key : {QStringLiteral("к"), QStringLiteral("о"), QStringLiteral("ф"), QStringLiteral("е")}) {
            typeText(window, key);
            QTest::qWait(60);
        }
        QCOMPARE(searchField(window)->property("text").toString(), QStringLiteral("кофе"));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("countText"))), contentTimeoutMs);
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Кофеварки")))); // a category chip
        QTest::qWait(600); // past another pause: still the one search
        QCOMPARE(searchesOf(client).join(QLatin1String(" | ")), QStringLiteral("кофе"));
        const QString count = findNamed(window, QStringLiteral("countText"))->property("text").toString();
        QVERIFY2(count.endsWith(QStringLiteral("товаров")) || count.endsWith(QStringLiteral("товара")), qPrintable(count));
        QVERIFY(!isShown(findNamed(window, QStringLiteral("correctionPanel"))));
        saveScreenshot(window, QStringLiteral("search-results-1280"));
        const QString photos = photosNotShown(window, 2);
        QVERIFY2(photos.isEmpty(), qPrintable(photos));

        // Down leaves the field for the results.
        QTest::keyClick(window, Qt::Key_Down);
        QQuickItem *results = findNamed(window, QStringLiteral("searchResults"));
        QVERIFY(results);
        QTRY_VERIFY(window->activeFocusItem() && isInside(window->activeFocusItem(), results));

        // Esc clears the field (from wherever the focus is) and shows the
        // history, where the search that found something now stands.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(searchField(window)->property("text").toString(), QString());
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("historyHeader"))));
        QVERIFY(isShown(findText(window, QStringLiteral("кофе"))));
        QCOMPARE(router->routeName(), QStringLiteral("search"));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("search-idle-history-1280"));
        window->resize(480, 860);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("search-idle-history-480"));

        // A history chip searches at once, from the cache.
        click(window, findText(window, QStringLiteral("кофе")));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("countText"))));
        QCOMPARE(searchField(window)->property("text").toString(), QStringLiteral("кофе"));
        QCOMPARE(searchesOf(client).size(), 1);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("search-results-480"));
        const QString narrowPhotos = photosNotShown(window, 1);
        QVERIFY2(narrowPhotos.isEmpty(), qPrintable(narrowPhotos));

        // "Очистить" empties the history at once.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("clearHistoryButton"))));
        click(window, findNamed(window, QStringLiteral("clearHistoryButton")));
        QTRY_VERIFY(!isShown(findNamed(window, QStringLiteral("historyHeader"))));
        QVERIFY(client.app.scope()->searches()->texts().isEmpty());

        // The second Esc on an empty field goes back.
        searchField(window)->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(router->routeName(), tab);
    }

    // The shop's corrections, and the exact search into the empty state.
    void correctionsAndTheExactSearch()
    {
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        QQuickWindow *window = openActive(client.app, 480);
        QVERIFY(window);
        Router *router = client.app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);

        // Opened with a text: searched at once, the field not focused.
        router->push(Routes::search(QStringLiteral("rjat")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("correctionPanel"))), contentTimeoutMs);
        QVERIFY(!searchField(window)->hasActiveFocus());
        QCOMPARE(searchField(window)->property("text").toString(), QStringLiteral("rjat"));
        QCOMPARE(findNamed(window, QStringLiteral("correctionText"))->property("text").toString(),
                 QStringLiteral("Искали «rjat» — похоже, не в той раскладке. Показываем «кофе»."));
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("search-layout-480"));
        window->resize(1280, 860);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("search-layout-1280"));

        click(window, findNamed(window, QStringLiteral("searchAsTypedButton")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("nothingFound"))), contentTimeoutMs);
        QCOMPARE(searchesOf(client), (QStringList{"rjat", "rjat exact=1"}));
        QVERIFY(!isShown(findNamed(window, QStringLiteral("correctionPanel"))));
        QVERIFY(isShown(findText(window, QStringLiteral("Ничего не нашлось"))));
        QCOMPARE(findNamed(window, QStringLiteral("countText"))->property("text").toString(), QStringLiteral("0 товаров"));
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("search-empty-1280"));
        window->resize(480, 860);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("search-empty-480"));

        // A typo, typed and sent with Enter before the pause is over.
        click(window, searchField(window));
        QTRY_VERIFY(searchField(window)->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        typeText(window, QStringLiteral("кафеварка"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("correctionPanel"))), contentTimeoutMs);
        QCOMPARE(findNamed(window, QStringLiteral("correctionText"))->property("text").toString(),
                 QStringLiteral("Показываем «кофеварка» — похоже на опечатку в «кафеварка»."));
        QTest::qWait(600);
        QCOMPARE(searchesOf(client), (QStringList{"rjat", "rjat exact=1", "кафеварка"}));
        saveScreenshot(window, QStringLiteral("search-typo-480"));
        window->resize(1280, 860);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("search-typo-1280"));
        // Only searches that found something are remembered, as typed.
        QCOMPARE(client.app.scope()->searches()->texts(), (QStringList{"кафеварка", "rjat"}));
    }

    // Back from a product shows the same query and results without a new
    // request; the field keeps what was typed.
    void backFromAProductKeepsTheResults()
    {
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        QQuickWindow *window = openActive(client.app, 1280);
        QVERIFY(window);
        Router *router = client.app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);

        router->push(Routes::search(QStringLiteral("чайник")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("countText"))), contentTimeoutMs);
        QQuickItem *results = findNamed(window, QStringLiteral("searchResults"));
        QVERIFY(results);
        QTRY_VERIFY(results->property("count").toInt() > 0);
        const int shown = results->property("count").toInt();
        QCOMPARE(searchesOf(client), QStringList{QStringLiteral("чайник")});
        QTest::qWait(400);

        const auto tiles = findItems(results, [](QQuickItem *i) {
            return QString::fromLatin1(i->metaObject()->className()).startsWith(QLatin1String("ProductTile")) && isShown(i);
        });
        QVERIFY(!tiles.isEmpty());
        click(window, tiles.first());
        QTRY_COMPARE(router->routeName(), QStringLiteral("product"));
        QTest::qWait(400);

        // Ctrl+F over a product (over the home tab, whose own search key
        // stands down) opens a new search with its field focused.
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(router->routeName(), QStringLiteral("search"));
        QCOMPARE(router->topPages().size(), 3);
        QTRY_VERIFY(searchField(window) && searchField(window)->hasActiveFocus());
        QCOMPARE(searchField(window)->property("text").toString(), QString());
        QTest::qWait(400);
        router->pop();
        QTRY_COMPARE(router->routeName(), QStringLiteral("product"));
        QTest::qWait(400);
        router->pop();
        QTRY_COMPARE(router->routeName(), QStringLiteral("search"));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("searchResults"))));
        QCOMPARE(searchField(window)->property("text").toString(), QStringLiteral("чайник"));
        QCOMPARE(findNamed(window, QStringLiteral("searchResults"))->property("count").toInt(), shown);
        QTest::qWait(300);
        QCOMPARE(searchesOf(client), QStringList{QStringLiteral("чайник")});

        // Ctrl+F over the search returns to its field instead of opening
        // another search.
        QVERIFY(!searchField(window)->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(searchField(window)->hasActiveFocus());
        QCOMPARE(router->routeName(), QStringLiteral("search"));
        QCOMPARE(router->topPages().size(), 1);
        QCOMPARE(searchesOf(client).size(), 1);
    }
};

QTEST_MAIN(WindowSearchTest)
#include "window_search_test.moc"
