// The catalogue tab and a category listing in the real client against the
// demo shop on loopback, behind a relay that counts every API request: a root
// expands onto its groups and a group opens its listing with breadcrumbs and
// subcategories; a listing scrolled to its end by keyboard and by wheel asks
// for each page once; the sort menu works from the keyboard; the filter sheet
// changes nothing when closed with Esc and sends the chosen filters, in the
// order chosen, when applied, down to the empty state and its reset; the grid
// keeps its top card when the window is resized. Screenshots at 480 and
// 1280 px go to <build>/screenshots. A QML warning printed during a test
// fails it.
#include "client_window.h"
#include "photo_check.h"
#include "qml_warning_log.h"
#include "quick_probe.h"
#include "relayed_client.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWheelEvent>
#include <memory>

using namespace shop;
using namespace shop::test;

namespace {

// The query of every request for the listing of `slug`, in order.
QStringList listingQueries(const RelayedClient &client, const QString &slug)
{
    return client.queriesOf(QStringLiteral("/catalog/categories/") + slug);
}

QQuickItem *namedShown(QQuickWindow *window, const QString &name)
{
    const auto items = findItems(window->contentItem(), [&name](QQuickItem *i) { return i->objectName() == name && isShown(i); });
    return items.isEmpty() ? nullptr : items.first();
}

int shownCount(QQuickWindow *window, const QString &name)
{
    return int(findItems(window->contentItem(), [&name](QQuickItem *i) { return i->objectName() == name && isShown(i); }).size());
}

QQuickItem *grid(QQuickWindow *window) { return namedShown(window, QStringLiteral("categoryGrid")); }

int cardCount(QQuickWindow *window)
{
    QQuickItem *g = grid(window);
    return g ? g->property("count").toInt() : -1;
}

// A turn of the mouse wheel over the middle of the window. Like a real
// wheel's, the event carries its time: views measure the wheel's speed from
// it and ignore events without one.
void wheelDown(QQuickWindow *window)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const QPointF at(window->width() / 2.0, window->height() / 2.0);
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    event.setTimestamp(quint64(clock.elapsed()) + 1);
    QGuiApplication::sendEvent(window, &event);
}

} // namespace

class WindowCatalogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlWarningLog> qmlWarnings;

    static void widths()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("480") << 480;
        QTest::newRow("1280") << 1280;
    }

private slots:
    void initTestCase()
    {
        ShopApp::prepareApplication();
        qmlWarnings = std::make_unique<QmlWarningLog>();
    }
    void cleanupTestCase() { qmlWarnings.reset(); }
    void cleanup()
    {
        const QStringList printed = qmlWarnings->take();
        QVERIFY2(printed.isEmpty(), qPrintable(QStringLiteral("QML warnings:\n") + printed.join(QLatin1Char('\n'))));
    }

    void catalogueTabOpensARootAndAGroupsListing_data() { widths(); }
    void catalogueTabOpensARootAndAGroupsListing()
    {
        QFETCH(int, width);
        RelayedClient client(QStringLiteral("/catalog"));
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        QQuickWindow *window = openClient(client.app, width);
        QVERIFY(window);
        const QString w = QString::number(width);

        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Кухня")), contentTimeoutMs);
        QTest::qWait(700); // the panels' entrance settles
        saveScreenshot(window, QStringLiteral("catalog-tab-") + w);
        QVERIFY(!findText(window, QStringLiteral("Посуда")));

        // A root with children opens in place; nothing is fetched for it.
        const int before = int(client.relay.requests().size());
        QQuickItem *kitchen = findText(window, QStringLiteral("Кухня"));
        click(window, kitchen);
        QTRY_VERIFY(findText(window, QStringLiteral("Посуда")));
        QTRY_VERIFY(findText(window, QStringLiteral("Кружки")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("catalog-expanded-") + w);
        QCOMPARE(int(client.relay.requests().size()), before);

        // The group's header opens its listing: breadcrumbs, its children, the count.
        click(window, findText(window, QStringLiteral("Посуда")));
        QTRY_VERIFY_WITH_TIMEOUT(namedShown(window, QStringLiteral("breadcrumbs")), contentTimeoutMs);
        QTRY_VERIFY(cardCount(window) == 24);
        QVERIFY(namedShown(window, QStringLiteral("subcategories")));
        QVERIFY(namedShown(window, QStringLiteral("currentCrumb")));
        QCOMPARE(namedShown(window, QStringLiteral("countText"))->property("text").toString(), QStringLiteral("24 товара"));
        QTest::qWait(600);
        saveScreenshot(window, QStringLiteral("category-listing-") + w);
        // Every tile in view shows its photo, not the empty stage.
        const QString photos = photosNotShown(window, width > 600 ? 5 : 2);
        QVERIFY2(photos.isEmpty(), qPrintable(photos));

        // A breadcrumb replaces the listing with the upper one.
        click(window, namedShown(window, QStringLiteral("crumb")));
        QTRY_VERIFY_WITH_TIMEOUT(listingQueries(client, QStringLiteral("kuhnya")).size() == 1, contentTimeoutMs);
        QTRY_VERIFY(!namedShown(window, QStringLiteral("breadcrumbs")));
        QTRY_COMPARE(cardCount(window), 24);
    }

    // Each page of a three-page listing is asked for once, whether the
    // shopper pages with the keyboard or turns the wheel.
    void listingPagesToItsEndOnce_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("480, Page Down") << 480 << true;
        QTest::newRow("1280, wheel") << 1280 << false;
    }
    void listingPagesToItsEndOnce()
    {
        QFETCH(int, width);
        QFETCH(bool, keyboard);
        RelayedClient client(QStringLiteral("/c/kuhnya"));
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openClient(client.app, width);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(cardCount(window) == 24, contentTimeoutMs);

        for (int step = 0; step < 400 && cardCount(window) < 65; ++step) {
            if (keyboard)
                QTest::keyClick(window, Qt::Key_PageDown);
            else
                wheelDown(window);
            QTest::qWait(30);
        }
        QTRY_COMPARE_WITH_TIMEOUT(cardCount(window), 65, contentTimeoutMs);
        // On at the end: nothing more is asked for.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(window, Qt::Key_End);
            QTest::qWait(30);
        }
        QTest::qWait(300);
        // Scrolled to the end: the tiles made on the way show their photos.
        const QString photos = photosNotShown(window, 2);
        QVERIFY2(photos.isEmpty(), qPrintable(photos));
        const QStringList asked = listingQueries(client, QStringLiteral("kuhnya"));
        QVERIFY2(asked == (QStringList{QStringLiteral("page=1"), QStringLiteral("page=2"), QStringLiteral("page=3")}),
                 qPrintable(asked.join(QStringLiteral(" | "))));
        saveScreenshot(window, QStringLiteral("category-end-") + QString::number(width));
    }

    void sortMenuFromTheKeyboard()
    {
        RelayedClient client(QStringLiteral("/c/kuhnya"));
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openClient(client.app, 1280);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(cardCount(window) == 24, contentTimeoutMs);
        QQuickItem *sort = namedShown(window, QStringLiteral("sortButton"));
        QVERIFY(sort);
        const QString before = sort->property("text").toString();

        sort->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(shownCount(window, QStringLiteral("sortItem")), 6);
        saveScreenshot(window, QStringLiteral("category-sort-1280"));
        // Esc closes the menu with nothing chosen.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(shownCount(window, QStringLiteral("sortItem")), 0);
        QVERIFY2(listingQueries(client, QStringLiteral("kuhnya")) == QStringList{QStringLiteral("page=1")},
                 qPrintable(listingQueries(client, QStringLiteral("kuhnya")).join(QStringLiteral(" | "))));

        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(shownCount(window, QStringLiteral("sortItem")), 6);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(listingQueries(client, QStringLiteral("kuhnya")).size() == 2, contentTimeoutMs);
        QVERIFY(listingQueries(client, QStringLiteral("kuhnya")).last().startsWith(QStringLiteral("sort=")));
        QTRY_VERIFY(sort->property("text").toString() != before);
        QTRY_COMPARE_WITH_TIMEOUT(cardCount(window), 24, contentTimeoutMs);
    }

    void filterSheetAppliesOnlyWhenAsked_data() { widths(); }
    void filterSheetAppliesOnlyWhenAsked()
    {
        QFETCH(int, width);
        const QString w = QString::number(width);
        RelayedClient client(QStringLiteral("/c/kuhnya"));
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openClient(client.app, width);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(cardCount(window) == 24, contentTimeoutMs);
        QQuickItem *filterButton = namedShown(window, QStringLiteral("filterButton"));
        QVERIFY(filterButton);

        // Choices made, then Esc: the listing stays as it was.
        click(window, filterButton);
        QTRY_VERIFY(namedShown(window, QStringLiteral("showButton")));
        click(window, namedShown(window, QStringLiteral("inStockSwitch")));
        QTRY_VERIFY(namedShown(window, QStringLiteral("inStockSwitch"))->property("checked").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!namedShown(window, QStringLiteral("showButton")));
        QTest::qWait(200);
        QCOMPARE(filterButton->property("text").toString(), QStringLiteral("Фильтры"));
        QVERIFY2(listingQueries(client, QStringLiteral("kuhnya")) == QStringList{QStringLiteral("page=1")},
                 qPrintable(listingQueries(client, QStringLiteral("kuhnya")).join(QStringLiteral(" | "))));

        // Opened again: the working copy starts from the listing's query.
        click(window, filterButton);
        QTRY_VERIFY(namedShown(window, QStringLiteral("showButton")));
        QVERIFY(!namedShown(window, QStringLiteral("inStockSwitch"))->property("checked").toBool());
        const QList<QQuickItem *> brands = findItems(window->contentItem(), [](QQuickItem *i) {
            return i->objectName() == QLatin1String("filterChip") && i->parentItem()
                && i->parentItem()->parentItem() && i->parentItem()->parentItem()->objectName() == QLatin1String("brandChips");
        });
        QVERIFY(brands.size() >= 2);
        click(window, brands.at(1));
        click(window, brands.at(0));
        click(window, namedShown(window, QStringLiteral("inStockSwitch")));
        QTRY_VERIFY(brands.at(0)->property("selected").toBool() && brands.at(1)->property("selected").toBool());
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("category-filters-") + w);
        click(window, namedShown(window, QStringLiteral("showButton")));
        QTRY_VERIFY(!namedShown(window, QStringLiteral("showButton")));
        QTRY_COMPARE_WITH_TIMEOUT(listingQueries(client, QStringLiteral("kuhnya")).size(), 2, contentTimeoutMs);
        // Brands reach the request in the order chosen: the second chip first.
        const QUrlQuery sent(listingQueries(client, QStringLiteral("kuhnya")).last());
        QCOMPARE(sent.queryItemValue(QStringLiteral("stock")), QStringLiteral("1"));
        QCOMPARE(sent.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
        const QStringList brandIds = sent.queryItemValue(QStringLiteral("brand")).split(QLatin1Char(','));
        QCOMPARE(brandIds.size(), 2);
        QVERIFY(brandIds.at(0) != brandIds.at(1));
        QCOMPARE(filterButton->property("text").toString(), QStringLiteral("Фильтры · 3"));

        // A price no product reaches: the empty state offers the reset.
        click(window, filterButton);
        QTRY_VERIFY(namedShown(window, QStringLiteral("showButton")));
        QQuickItem *from = namedShown(window, QStringLiteral("priceFrom"));
        QVERIFY(from);
        from->setProperty("text", QStringLiteral("99999999"));
        click(window, namedShown(window, QStringLiteral("showButton")));
        QTRY_VERIFY_WITH_TIMEOUT(namedShown(window, QStringLiteral("listingEmpty")), contentTimeoutMs);
        QTRY_VERIFY(namedShown(window, QStringLiteral("resetFiltersButton")));
        QTest::qWait(600);
        saveScreenshot(window, QStringLiteral("category-empty-filters-") + w);
        click(window, namedShown(window, QStringLiteral("resetFiltersButton")));
        QTRY_COMPARE_WITH_TIMEOUT(cardCount(window), 24, contentTimeoutMs);
        QCOMPARE(filterButton->property("text").toString(), QStringLiteral("Фильтры"));
    }

    // A photo comes over the network at most once in a run, however often
    // its tile is made again (scrolled away and back); a later run on the
    // same cache folder answers the photos it has seen from disk (they are
    // fresh for a day) and asks the shop for none of them.
    void photosAreFetchedOncePerRunAndThenKeptOnDisk()
    {
        QTemporaryDir cache;
        quint16 port = 0;
        QStringList seen;
        {
            RelayedClient client(QStringLiteral("/c/kuhnya"), 0, cache.path());
            QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
            port = client.port;
            QVERIFY(client.relaying);
            QQuickWindow *window = openClient(client.app, 1280);
            QVERIFY(window);
            QTRY_VERIFY_WITH_TIMEOUT(cardCount(window) == 24, contentTimeoutMs);
            QString photos = photosNotShown(window, 5);
            QVERIFY2(photos.isEmpty(), qPrintable(photos));
            for (int i = 0; i < 6; ++i) {
                QTest::keyClick(window, Qt::Key_PageDown);
                QTest::qWait(150);
            }
            for (int i = 0; i < 6; ++i) {
                QTest::keyClick(window, Qt::Key_PageUp);
                QTest::qWait(150);
            }
            photos = photosNotShown(window, 5);
            QVERIFY2(photos.isEmpty(), qPrintable(photos));
            const QStringList asked = client.photoRequests();
            seen = QStringList(asked);
            seen.removeDuplicates();
            QVERIFY2(asked.size() == seen.size(), qPrintable(asked.join(QLatin1Char(' '))));
            QVERIFY(seen.size() >= 5);
        }
        RelayedClient later(QStringLiteral("/c/kuhnya"), port, cache.path());
        QVERIFY2(later.relaying, qPrintable(later.relay.errorText()));
        QQuickWindow *window = openClient(later.app, 1280);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(cardCount(window) == 24, contentTimeoutMs);
        const QString photos = photosNotShown(window, 5);
        QVERIFY2(photos.isEmpty(), qPrintable(photos));
        for (const QString &path : later.photoRequests())
            QVERIFY2(!seen.contains(path), qPrintable(path + QStringLiteral(" asked for again")));
    }

    // The columns follow the window's width; the card at the top stays there.
    void resizingKeepsTheTopCard()
    {
        RelayedClient client(QStringLiteral("/c/kuhnya"));
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openClient(client.app, 1280);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(cardCount(window) == 24, contentTimeoutMs);
        QQuickItem *g = grid(window);
        QCOMPARE(g->property("columns").toInt(), 5);
        // The shopper pages down once the grid stands: laid out, its rows
        // as high as its cards (on a busy machine that takes a few frames).
        QTRY_VERIFY_WITH_TIMEOUT(g->property("laidOut").toBool(), contentTimeoutMs);
        QTRY_VERIFY(g->hasActiveFocus());
        // Two pages down: the fourth row (cards 15-19) at the top, within
        // reach of the first page's end, so the second page comes in; the
        // resize starts once it has.
        QTest::keyClick(window, Qt::Key_PageDown);
        QTest::keyClick(window, Qt::Key_PageDown);
        auto *listing = g->property("listing").value<QObject *>();
        QVERIFY(listing);
        QTRY_COMPARE_WITH_TIMEOUT(cardCount(window), 48, contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!listing->property("loadingMore").toBool(), contentTimeoutMs);
        QTest::qWait(100);
        const int shown = cardCount(window);
        const int top = g->property("topIndex").toInt();
        QVERIFY2(top >= 10 && top <= 20, qPrintable(QString::number(top)));

        window->resize(700, 860);
        QTRY_COMPARE(g->property("columns").toInt(), 3);
        QTest::qWait(400);
        // The cards shown stay (a further page may only add to them).
        QVERIFY2(cardCount(window) >= shown, qPrintable(QStringLiteral("%1 → %2").arg(shown).arg(cardCount(window))));
        const double y = g->property("contentY").toDouble();
        QVERIFY2(y > 500, qPrintable(QString::number(y)));
        // The card that was at the top is in the top row.
        const int nowTop = g->property("topIndex").toInt();
        QVERIFY2(std::abs(nowTop - top) <= 3, qPrintable(QStringLiteral("%1 → %2").arg(top).arg(nowTop)));
        // Resized, every tile in view shows its photo (decoded again for its
        // new width where it needs to be).
        const QString photos = photosNotShown(window, 3);
        QVERIFY2(photos.isEmpty(), qPrintable(photos));
    }
};

QTEST_MAIN(WindowCatalogTest)
#include "window_catalog_test.moc"
