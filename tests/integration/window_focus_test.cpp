// The keyboard focus of the real client's window against the demo shop on
// loopback: Tab and Shift+Tab stay on what the shopper sees (the shell's
// shown tab and its chrome, or the page opened over the shell, never the
// shell under that page or a hidden tab) at 480 and 1280 px, and come back
// to the shell once the page is closed; the window's shortcuts still answer
// after a dialog of a screen was opened and closed from the keyboard.
// A QML warning fails the test.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

constexpr int kCartTab = 3;
// More presses than any checked page has stops between its ends, so the
// focus goes round at least once.
constexpr int kPresses = 40;

// The window's view of the router: the item that draws its stacks.
QQuickItem *routerView(QQuickWindow *window)
{
    const auto found = findItems(window->contentItem(), [](QQuickItem *i) {
        return i->property("topView").value<QQuickItem *>() != nullptr;
    });
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem *topView(QQuickWindow *window)
{
    QQuickItem *view = routerView(window);
    return view ? view->property("topView").value<QQuickItem *>() : nullptr;
}

// The page shown over the shell, or null when the shell is uncovered.
QQuickItem *coveringPage(QQuickWindow *window)
{
    QQuickItem *view = topView(window);
    return view ? view->property("currentItem").value<QQuickItem *>() : nullptr;
}

QString describe(QQuickItem *item)
{
    if (!item)
        return QStringLiteral("nothing");
    QString out = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        out += QLatin1Char(' ') + item->objectName();
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(text);
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    out += QStringLiteral(" at %1,%2 %3x%4").arg(scene.x()).arg(scene.y()).arg(scene.width()).arg(scene.height());
    // The outermost hidden item that holds it, if any.
    QQuickItem *hidden = nullptr;
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (!i->isVisible())
            hidden = i;
    }
    if (hidden)
        out += QStringLiteral(" under hidden %1").arg(QString::fromLatin1(hidden->metaObject()->className()));
    return out;
}

// Whether the item and all that holds it are visible: not in a hidden tab, not
// in a page under another. (Scrolled out of its view, or not yet faded in
// there, it is still on the page the shopper sees.)
bool drawn(QQuickItem *item)
{
    return item && item->isVisible();
}

// Presses Tab (or Shift+Tab) `presses` times; after each press the item with
// the keyboard focus must be on what the shopper sees: drawn, and inside
// `page` when a page covers the shell. Returns how many different items took
// it.
int walkFocus(QQuickWindow *window, QQuickItem *page, Qt::KeyboardModifiers modifiers, int presses)
{
    QSet<QQuickItem *> visited;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(window, Qt::Key_Tab, modifiers);
        QQuickItem *focused = window->activeFocusItem();
        const QString where = QStringLiteral("press %1: %2").arg(i + 1).arg(describe(focused));
        [&] {
            QVERIFY2(focused, qPrintable(where));
            QVERIFY2(drawn(focused), qPrintable(where + QStringLiteral(" is hidden")));
            if (page)
                QVERIFY2(page->isAncestorOf(focused), qPrintable(where + QStringLiteral(" is outside the open page")));
        }();
        if (QTest::currentTestFailed())
            return 0;
        visited.insert(focused);
    }
    return int(visited.size());
}

// The page over the shell after it has settled: its screen loaded and its
// transition over.
QQuickItem *settledPage(QQuickWindow *window)
{
    QQuickItem *view = topView(window);
    [&] {
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(coveringPage(window) && coveringPage(window)->property("screen").value<QQuickItem *>(),
                                 contentTimeoutMs);
        QTRY_VERIFY(!view->property("busy").toBool());
    }();
    QTest::qWait(800); // the screen's content arrives from the shop
    return QTest::currentTestFailed() ? nullptr : coveringPage(window);
}

} // namespace

class WindowFocusTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // The shell, a page over it (a product, a category), and the shell again
    // after the page has gone.
    void tabStaysOnWhatIsShown_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byBackButton");
        QTest::newRow("product-1280") << 1280 << QStringLiteral("product") << false;
        QTest::newRow("product-480") << 480 << QStringLiteral("product") << false;
        QTest::newRow("category-1280") << 1280 << QStringLiteral("category") << false;
        QTest::newRow("category-480-back-button") << 480 << QStringLiteral("category") << true;
    }
    void tabStaysOnWhatIsShown()
    {
        QFETCH(int, width);
        QFETCH(QString, kind);
        QFETCH(bool, byBackButton);
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, width);
        QVERIFY(window);
        Router *router = app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);
        const HomeData home = await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
        QVERIFY(!home.rails.isEmpty() && !home.rails.first().products.isEmpty());
        QVERIFY(!home.categories.isEmpty());
        QTest::qWait(800);

        // The shell alone: the home tab and the tabs' bar or rail; the other
        // tabs' screens were visited first, so they exist, hidden.
        for (int tab : {1, 2, 3, 4, 0}) {
            router->switchBranch(tab);
            QTRY_COMPARE(router->currentBranch(), tab);
        }
        QTest::qWait(500);
        QVERIFY(walkFocus(window, nullptr, Qt::NoModifier, kPresses) > 1);
        QVERIFY(walkFocus(window, nullptr, Qt::ShiftModifier, kPresses) > 1);

        // A page over the shell keeps the focus to itself, both ways.
        QPointer<QQuickItem> focusedOnShell = window->activeFocusItem();
        QVERIFY(focusedOnShell);
        const QString location = kind == QLatin1String("product") ? Routes::product(home.rails.first().products.first().slug)
                                                                  : Routes::category(home.categories.first().slug);
        QVERIFY(router->push(location));
        QTRY_COMPARE(router->location(), location);
        QVERIFY(router->shellActive());
        QQuickItem *page = settledPage(window);
        QVERIFY(page);
        QVERIFY(walkFocus(window, page, Qt::NoModifier, kPresses) > 1);
        QVERIFY(walkFocus(window, page, Qt::ShiftModifier, kPresses) > 1);
        shoot(window, QStringLiteral("focus-%1").arg(kind));
        window->resize(width, 860);
        QTRY_COMPARE(window->width(), width);

        // Closed with Alt+Left or the mouse's back button, the shell takes the
        // keys again, on the item that had them before the page opened.
        if (byBackButton)
            QTest::mouseClick(window, Qt::BackButton, {}, QPoint(window->width() / 2, window->height() / 2));
        else
            QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(router->location(), QStringLiteral("/home"));
        QTRY_VERIFY(!coveringPage(window));
        QTRY_VERIFY(!topView(window)->property("busy").toBool());
        // The item may be gone: Tab scrolled the home page to a tile of a
        // rail, and the rails make their tiles anew at another width (the
        // screenshots above). Then the keys are back on the shell.
        if (focusedOnShell)
            QVERIFY2(window->activeFocusItem() == focusedOnShell,
                     qPrintable(QStringLiteral("the keys went to ") + describe(window->activeFocusItem())
                                + QStringLiteral(", not back to ") + describe(focusedOnShell)));
        else
            QVERIFY2(window->activeFocusItem() && !coveringPage(window),
                     qPrintable(QStringLiteral("the keys went to ") + describe(window->activeFocusItem())));
        QVERIFY(walkFocus(window, nullptr, Qt::NoModifier, kPresses) > 1);
        QVERIFY(walkFocus(window, nullptr, Qt::ShiftModifier, 5) > 1);
    }

    // The cart's clear-all dialog opened with the keyboard and closed with
    // Esc or its "Отмена" button, twice: the keys come back to the button
    // that opened it, Ctrl+F still opens the search, Alt+Left still goes back
    // from it, and Esc still reaches the search page.
    void shortcutsAnswerAfterDialog_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("escape") << true;
        QTest::newRow("cancel-button") << false;
    }
    void shortcutsAnswerAfterDialog()
    {
        QFETCH(bool, byEscape);
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 1280);
        QVERIFY(window);
        Router *router = app.router();
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/home"), contentTimeoutMs);
        const HomeData home = await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
        const auto purchasable = [&]() -> std::optional<ProductCard> {
            for (const Rail &rail : home.rails)
                for (const ProductCard &card : rail.products)
                    if (card.purchasable && card.variantId)
                        return card;
            return std::nullopt;
        }();
        QVERIFY(purchasable);
        await(app.scope()->cart()->add(*purchasable));

        router->switchBranch(kCartTab);
        QTRY_COMPARE(router->location(), QStringLiteral("/cart"));
        QQuickItem *clear = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((clear = findNamed(window, QStringLiteral("clearCartButton"))) && isShown(clear),
                                 contentTimeoutMs);
        QTest::qWait(300);

        clear->forceActiveFocus(Qt::TabFocusReason);
        for (int round = 0; round < 2; ++round) {
            // The second time round the button has the keys back from the
            // dialog it opened.
            QTRY_VERIFY(clear->hasActiveFocus());
            QTest::keyClick(window, Qt::Key_Space);
            QTRY_VERIFY(isShown(findText(window, QStringLiteral("Очистить корзину?"))));
            QTest::qWait(300);
            if (byEscape) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                QQuickItem *cancel = findNamed(window, QStringLiteral("clearCartCancel"));
                QVERIFY(cancel);
                cancel->forceActiveFocus(Qt::TabFocusReason);
                QTRY_VERIFY(cancel->hasActiveFocus());
                QTest::keyClick(window, Qt::Key_Space);
            }
            QTRY_VERIFY(!findText(window, QStringLiteral("Очистить корзину?")));
            QTest::qWait(300);
            QVERIFY2(window->activeFocusItem() == clear,
                     qPrintable(QStringLiteral("the keys went to ") + describe(window->activeFocusItem())));
            QCOMPARE(router->location(), QStringLiteral("/cart"));
            QCOMPARE(app.scope()->cart()->count(), qint64(1));

            QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
            QTRY_COMPARE(router->routeName(), QStringLiteral("search"));
            QVERIFY(settledPage(window));
            QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
            QTRY_COMPARE(router->location(), QStringLiteral("/cart"));
            QTRY_VERIFY(!coveringPage(window));
            QTest::qWait(300);
        }
        // Esc still reaches what has the focus: the search page's field,
        // then the page itself.
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(router->routeName(), QStringLiteral("search"));
        QVERIFY(settledPage(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(router->location(), QStringLiteral("/cart"));
    }
};

QTEST_MAIN(WindowFocusTest)
#include "window_focus_test.moc"
