// A favourite's price and stock under the running client, against the demo
// shop whose database the test changes as the shop's staff would, with the
// favourites read afresh every 1.2 s: a lower price shows on the tile and on
// the favourites page, and, once the program is in the background, reaches
// the desktop once as "Подешевело на 300 ₽" whose "Открыть" opens the
// product (after which the badge is gone); a sell-out says nothing and the
// return to stock is told; the settings switch turns the notifications off
// while the badges stay.
//
// The desktop's notification server is played on the test's bus
// (notification_server.h). Which program is in front is the window
// manager's word, and none here hands the focus to another program: the test
// tells the watch whether the client is in the background.
#include "app/shop_app.h"
#include "client_config.h"
#include "client_window.h"
#include "core/local_store.h"
#include "demo_server.h"
#include "notification_server.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "shop_data.h"
#include "window_test_case.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

const QString nbsp(QChar(0x00A0));

struct WatchingClient {
    DemoServer server;
    QTemporaryDir dir;
    ShopApp app{[this] {
        AppConfig c = clientConfig(server.apiUrl(), dir);
        c.favoriteRefreshIntervalMs = 1200;
        c.orderPollIntervalMs = 0;
        c.chatInBackground = false;
        return c;
    }()};
    QString settingsFile() const { return dir.filePath(QStringLiteral("settings.ini")); }
};

struct Favorite {
    qint64 id = 0;
    QString slug;
    QString name;
};

Favorite favoriteOf(const ShopData &shop, const QString &slug)
{
    const QList<QVariantList> rows = shop.rows(QStringLiteral("SELECT id, name FROM products WHERE slug = ?"), {slug});
    return rows.isEmpty() ? Favorite{} : Favorite{rows[0][0].toLongLong(), slug, rows[0][1].toString()};
}

// The badge of the favourite's tile on screen, or an empty text.
QString tileBadge(QQuickWindow *window, const QString &name)
{
    for (QQuickItem *tile : findItems(window->contentItem(), [&name](QQuickItem *i) {
             return i->property("watchLabel").isValid() && i->property("card").value<ProductCard>().name == name;
         })) {
        if (QQuickItem *badge = shownNamed(tile, QStringLiteral("watchBadge")))
            return shownText(badge, tile->property("watchLabel").toString()) ? tile->property("watchLabel").toString()
                                                                              : QString();
    }
    return {};
}

} // namespace

class WindowFavoriteAlertsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void aLowerPriceAndAReturnToStockAreShownAndToldOnce()
    {
        NotificationServer desktop;
        QVERIFY(desktop.registered());
        WatchingClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openSignedIn(app, 1280);
        QVERIFY(window);
        FavoriteWatch *watch = app.scope()->favoriteWatch();
        bool background = false;
        watch->setInBackground([&background] { return background; });
        const ShopData shop(client.server.dataFile());
        const Favorite kettle = favoriteOf(shop, QStringLiteral("chajnik-3"));
        const Favorite tent = favoriteOf(shop, QStringLiteral("palatka-1"));
        const Favorite candle = favoriteOf(shop, QStringLiteral("svecha-2"));
        QVERIFY(kettle.id && tent.id && candle.id);

        // The first look only remembers the three favourites as they are.
        const LocalStore store(client.settingsFile());
        const QString account = alerts::accountKey(demoEmail);
        QTRY_COMPARE_WITH_TIMEOUT(watch::fromJson(store.watchedFavorites(account).value_or(Json())).size(), 3,
                                  contentTimeoutMs);
        app.router()->go(Routes::favorites());
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(window->contentItem(), QStringLiteral("favoritesGrid")), contentTimeoutMs);
        QVERIFY(!shownNamed(window->contentItem(), QStringLiteral("favoritesChangesPanel")));

        // The shop lowers the kettle's price while the client is in front:
        // its tile and the page say so, the desktop is not told.
        QVERIFY(shop.change(QStringLiteral("UPDATE variants SET price = price - 300 WHERE product_id = ?"), {kettle.id}) > 0);
        const QString cheaper = QStringLiteral("Подешевело на 300") + nbsp + QStringLiteral("₽");
        QTRY_COMPARE_WITH_TIMEOUT(tileBadge(window, kettle.name), cheaper, contentTimeoutMs);
        QTRY_VERIFY(shownText(window->contentItem(), QStringLiteral("1 товар подешевел")));
        QCOMPARE(desktop.calls.size(), 0);
        shoot(window, QStringLiteral("favorites-watch"));

        // In the background, the change not told yet is told, once.
        background = true;
        QTRY_COMPARE_WITH_TIMEOUT(desktop.calls.size(), 1, contentTimeoutMs);
        const NotifyCall price = desktop.calls.first();
        QCOMPARE(price.summary, cheaper);
        QVERIFY2(price.body.startsWith(kettle.name + QStringLiteral(" — теперь ")), qPrintable(price.body));
        QCOMPARE(price.actions, (QStringList{"default", "Открыть", "open", "Открыть"}));
        QTest::qWait(3000);
        QCOMPARE(desktop.calls.size(), 1);

        // The tent sells out: nothing to tell; it comes back: told.
        QVERIFY(shop.change(QStringLiteral("UPDATE variants SET stock = 0 WHERE product_id = ?"), {tent.id}) > 0);
        QVERIFY(shop.change(QStringLiteral("UPDATE products SET made_to_order = 0 WHERE id = ?"), {tent.id}) == 1);
        QTRY_VERIFY_WITH_TIMEOUT(!watch::fromJson(*store.watchedFavorites(account))[tent.id].inStock, contentTimeoutMs);
        QCOMPARE(desktop.calls.size(), 1);
        QVERIFY(shop.change(QStringLiteral("UPDATE variants SET stock = 7 WHERE product_id = ?"), {tent.id}) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.calls.size(), 2, contentTimeoutMs);
        QCOMPARE(desktop.calls.at(1).summary, QStringLiteral("Снова в наличии"));
        QTRY_VERIFY(shownText(window->contentItem(), QStringLiteral("1 товар подешевел, 1 товар снова в наличии")));
        QTRY_COMPARE(tileBadge(window, tent.name), QStringLiteral("Снова в наличии"));

        // "Открыть" opens the kettle's page; seen there, its badge is gone.
        desktop.invoke(price.id, QStringLiteral("open"));
        QTRY_COMPARE(app.router()->location(), Routes::product(kettle.slug));
        QTRY_VERIFY_WITH_TIMEOUT(watch->badgeFor(kettle.id).isEmpty(), contentTimeoutMs);
        QCOMPARE(watch->badgeFor(tent.id), QStringLiteral("Снова в наличии"));
        QCOMPARE(watch->summary(), QStringLiteral("1 товар снова в наличии"));

        // Turned off in the settings: the candle's lower price shows, untold.
        app.router()->go(Routes::settings());
        const auto named = [window](const QString &name) {
            return findItems(topScreen(window), [&name](QQuickItem *i) { return i->objectName() == name; }).value(0);
        };
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("favoriteAlertsSwitch")), contentTimeoutMs);
        QQuickItem *toggle = named(QStringLiteral("favoriteAlertsSwitch"));
        QVERIFY(toggle->property("checked").toBool());
        QQuickItem *settings = named(QStringLiteral("settingsPage"));
        QVERIFY(settings);
        scrollTo(settings, toggle);
        click(window, toggle);
        QTRY_VERIFY(!store.favoriteAlertsOn());
        QVERIFY(!watch->alertsOn());
        shoot(window, QStringLiteral("settings-watch"));
        QVERIFY(shop.change(QStringLiteral("UPDATE variants SET price = price - 100 WHERE product_id = ?"), {candle.id}) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!watch->badgeFor(candle.id).isEmpty(), contentTimeoutMs);
        QTest::qWait(2500);
        QCOMPARE(desktop.calls.size(), 2);
    }

private:
    // Scrolls the flickable `page` so that `item` is in view.
    static void scrollTo(QQuickItem *page, QQuickItem *item)
    {
        const QQuickItem *content = page->property("contentItem").value<QQuickItem *>();
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
        page->setProperty("contentY", std::max<qreal>(0, top - page->height() / 2));
        QTest::qWait(200);
    }
};

QTEST_MAIN(WindowFavoriteAlertsTest)
#include "window_favorite_alerts_test.moc"
