// The shop going away and coming back under the real client, with a relay
// standing where the shop was: a client started while no shop answers draws
// the home from the last-seen store at once (never its skeleton) and says it
// is offline; when a shop answers there again the home is loaded afresh by
// itself, the banner goes, and a session whose start-up check found no shop
// is signed in without a restart. The checkout
// holds its order back while the shop is away, keeping what was typed.
#include "app/shop_app.h"
#include "await.h"
#include "client_config.h"
#include "client_window.h"
#include "core/api_client.h"
#include "core/local_store.h"
#include "core/state/loader.h"
#include "core/state/loader_family.h"
#include "core/token_storage.h"
#include "counting_proxy.h"
#include "data/auth_repository.h"
#include "demo_server.h"
#include "models/catalog_query.h"
#include "models/product.h"
#include "providers/app_scope.h"
#include "providers/catalog_loaders.h"
#include "providers/connectivity.h"
#include "providers/loader_keys.h"
#include "providers/session_notifier.h"
#include "quick_probe.h"
#include "relayed_client.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace shop;
using namespace shop::test;

namespace {

// A client's port with a relay on it, and the shops that stand behind it in
// turn. Every shop started here keeps the first one's database, so a token
// it issued stays good.
struct ShopThatComesBack {
    ShopThatComesBack()
    {
        config = clientConfig(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)), dir);
        relay.listen(port);
    }
    QStringList serverArguments() const
    {
        QStringList arguments{QStringLiteral("--site-url"), QStringLiteral("http://127.0.0.1:%1").arg(port)};
        if (first)
            arguments << QStringLiteral("--data") << first->dataFile();
        return arguments;
    }
    // Starts a shop and points the relay at it.
    bool startShop()
    {
        auto server = std::make_unique<DemoServer>(serverArguments());
        if (!server->isRunning())
            return false;
        relay.setTargetPort(server->port());
        (first ? later : first) = std::move(server);
        return true;
    }
    // Stops the shop; the relay goes on listening, with nothing behind it.
    void stopShop()
    {
        relay.setTargetPort(0);
        if (later)
            later->stop();
        if (first)
            first->stop();
    }
    bool storeToken() { return storeDemoToken(config); }

    quint16 port = freePort();
    CountingProxy relay{0}; // no shop until one is started
    QTemporaryDir dir;
    AppConfig config;
    std::unique_ptr<DemoServer> first;
    std::unique_ptr<DemoServer> later;
};

bool homeLoaded(const ShopApp &app)
{
    const LoaderBase *home = app.scope()->catalogLoaders().home;
    return home->hasValue() && !home->isLoading() && !home->isOffline();
}

// The category and the product an earlier run looked at.
const QString seenCategory = QStringLiteral("kuhnya");
const QString seenProduct = QStringLiteral("blender-4");

bool answered(const LoaderBase *loader)
{
    return loader->hasValue() && !loader->isLoading() && !loader->isOffline();
}

// One client run against the shop, which leaves the store filled and the
// photos it drew on disk (the shop lets them be kept for a day), as a run
// the day before would; with `browse` it opens the seen category and
// product too.
bool fillStore(const AppConfig &config, bool browse = false)
{
    ShopApp app(config);
    QQuickWindow *window = openClient(app, 1280);
    if (!window || !QTest::qWaitFor([&app] { return homeLoaded(app); }, contentTimeoutMs))
        return false;
    const auto photosLoading = [window] {
        return !findItems(window->contentItem(), [](QQuickItem *item) {
                    return item->inherits("QQuickImage") && item->property("status").toInt() == 2; // Image.Loading
                }).isEmpty();
    };
    // Nothing loading on three looks in a row: the tiles have laid out, and
    // a page's later parts (a gallery's large picture, a rail) asked too.
    const auto photosKept = [&] {
        int still = 0;
        return QTest::qWaitFor([&] {
            QTest::qWait(300);
            still = photosLoading() ? 0 : still + 1;
            return still >= 3;
        }, contentTimeoutMs);
    };
    if (!photosKept())
        return false;
    if (browse) {
        const CatalogLoaders &catalog = app.scope()->catalogLoaders();
        app.router()->push(Routes::category(seenCategory));
        const LoaderBase *listing = catalog.categoryPage->get(CategoryPageKey{CatalogQuery::defaults(), seenCategory});
        if (!QTest::qWaitFor([listing] { return answered(listing); }, contentTimeoutMs) || !photosKept())
            return false;
        app.router()->push(Routes::product(seenProduct));
        const LoaderBase *product = catalog.product->get(seenProduct);
        if (!QTest::qWaitFor([product] { return answered(product); }, contentTimeoutMs) || !photosKept())
            return false;
    }
    return true;
}

} // namespace

class WindowOfflineTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void theProbeWaitsLongerEachTimeUpToItsCap_data()
    {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("first") << 0 << 1000;
        QTest::newRow("second") << 1 << 2000;
        QTest::newRow("fifth") << 4 << 16000;
        QTest::newRow("sixth, capped") << 5 << 30000;
        QTest::newRow("far on, no overflow") << 40 << 30000;
        QTest::newRow("negative counts as the first") << -3 << 1000;
    }
    void theProbeWaitsLongerEachTimeUpToItsCap()
    {
        QFETCH(int, attempt);
        QFETCH(int, delayMs);
        QCOMPARE(ProbeBackoff{}.delayFor(attempt), delayMs);
    }

    // Without any retry of the loaders' own, only the probe can notice the
    // shop: it does, and the home is loaded again.
    void theProbeAloneNoticesTheShop()
    {
        ShopThatComesBack shop;
        QVERIFY(shop.startShop());
        shop.config.retry.maxRetries = 0;
        shop.config.probeBackoff = ProbeBackoff{100, 400};
        {
            AppScope scope(shop.config);
            await(scope.catalogLoaders().home->future(), contentTimeoutMs);
        }
        shop.stopShop();

        AppScope scope(shop.config);
        Loader<HomeData> *home = scope.catalogLoaders().home;
        // The screen's watch: a watched loader is loaded again at once.
        QObject screen;
        QObject::connect(home, &LoaderBase::stateChanged, &screen, [] {});
        home->ensureStarted();
        QTRY_VERIFY_WITH_TIMEOUT(home->isOffline(), contentTimeoutMs);
        QVERIFY(home->hasValue());
        QTRY_VERIFY_WITH_TIMEOUT(scope.connectivity()->isOffline(), contentTimeoutMs);
        // It keeps asking, more slowly.
        QTRY_VERIFY_WITH_TIMEOUT(scope.connectivity()->nextProbeDelayMs() == 400, contentTimeoutMs);
        QVERIFY(!home->isRunning());

        shop.relay.reset();
        QVERIFY(shop.startShop());
        QTRY_VERIFY_WITH_TIMEOUT(!scope.connectivity()->isOffline(), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!home->isOffline() && home->hasValue() && !home->isLoading(), contentTimeoutMs);
        const QStringList requests = shop.relay.requests();
        QVERIFY2(shop.relay.count(QStringLiteral("GET /api/v1/catalog/categories")) >= 1, qPrintable(requests.join(u'\n')));
        QVERIFY2(shop.relay.count(QStringLiteral("GET /api/v1/catalog/home")) == 1, qPrintable(requests.join(u'\n')));
        QCOMPARE(scope.connectivity()->nextProbeDelayMs(), 0);
    }

    void aClientStartedOfflineComesBackByItself_data()
    {
        QTest::addColumn<bool>("storedSession");
        QTest::newRow("a guest") << false;
        QTest::newRow("a stored session") << true;
    }
    void aClientStartedOfflineComesBackByItself()
    {
        QFETCH(bool, storedSession);
        ShopThatComesBack shop;
        QVERIFY(shop.startShop());
        if (storedSession)
            QVERIFY(shop.storeToken());
        QVERIFY(fillStore(shop.config));
        shop.stopShop();
        shop.relay.reset();

        ShopApp app(shop.config);
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        // Every frame until the shop is back: the home's skeleton is never drawn.
        bool skeletonDrawn = false;
        const auto frames = QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
            if (findNamed(window, QStringLiteral("homeSkeleton")))
                skeletonDrawn = true;
        }, Qt::DirectConnection);
        window->resize(1280, 860);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const LoaderBase *home = app.scope()->catalogLoaders().home;
        QTRY_VERIFY_WITH_TIMEOUT(home->isOffline(), contentTimeoutMs);
        QVERIFY(home->hasValue());
        QTRY_VERIFY_WITH_TIMEOUT(findNamed(window, QStringLiteral("homeOfflineBanner")), contentTimeoutMs);
        QVERIFY(app.scope()->connectivity()->isOffline());
        SessionNotifier *session = app.scope()->session();
        QTRY_COMPARE_WITH_TIMEOUT(session->phase(), SessionNotifier::Guest, contentTimeoutMs);
        QCOMPARE(session->restorePending(), storedSession);
        QVERIFY(!skeletonDrawn);
        shoot(window, QStringLiteral("home-offline"));
        QVERIFY(!skeletonDrawn);
        QObject::disconnect(frames);

        // (A new identity reloads the home by itself, showing its loading form.)
        shop.relay.reset();
        QVERIFY(shop.startShop());
        QTRY_VERIFY_WITH_TIMEOUT(!app.scope()->connectivity()->isOffline(), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(homeLoaded(app), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!findNamed(window, QStringLiteral("homeOfflineBanner")), contentTimeoutMs);
        if (storedSession)
            QTRY_COMPARE_WITH_TIMEOUT(session->phase(), SessionNotifier::Authenticated, contentTimeoutMs);
        QCOMPARE(session->restorePending(), false);
        QTest::qWait(1500); // anything else that might ask again
        QTRY_VERIFY_WITH_TIMEOUT(homeLoaded(app), contentTimeoutMs);
        const QStringList requests = shop.relay.requests();
        // Once for the shop's return, and for a restored session once more
        // for its new shopper.
        const qsizetype homes = shop.relay.count(QStringLiteral("GET /api/v1/catalog/home"));
        QVERIFY2(storedSession ? (homes >= 1 && homes <= 2) : homes == 1, qPrintable(requests.join(u'\n')));
        if (storedSession)
            QVERIFY2(shop.relay.count(QStringLiteral("GET /api/v1/auth/me")) >= 1, qPrintable(requests.join(u'\n')));
    }

    // The shop goes away under an open checkout: the order is not confirmed
    // while it is away, the page says why and keeps what was typed, and the
    // order can be confirmed again once the shop answers.
    void theCheckoutWaitsForTheShopKeepingWhatWasTyped()
    {
        ShopThatComesBack shop;
        QVERIFY(shop.startShop());
        shop.config.retry.maxRetries = 0; // the client notices the stop at the first failure
        ShopApp app(shop.config);
        QQuickWindow *window = openClient(app, 1280);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(homeLoaded(app), contentTimeoutMs);
        signInAsDemo(app);
        QVERIFY(app.scope()->session()->signedIn());
        app.router()->push(Routes::checkout());
        QTRY_VERIFY_WITH_TIMEOUT(findNamed(window, QStringLiteral("checkoutContent")), contentTimeoutMs);
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = findNamed(window, QStringLiteral("confirmOrderButton")))
                                     && confirm->property("enabled").toBool(),
                                 contentTimeoutMs);
        QQuickItem *notes = findNamed(window, QStringLiteral("notesField"));
        QVERIFY(notes);
        const QList<QQuickItem *> areas = findItems(notes, [](QQuickItem *item) { return item->inherits("QQuickTextEdit"); });
        QVERIFY(!areas.isEmpty());
        areas.constFirst()->forceActiveFocus(Qt::TabFocusReason);
        const QString typed = QStringLiteral("Позвонить за час");
        commitText(window, typed);
        QTRY_COMPARE(notes->property("text").toString(), typed);

        // The shop stops, and the home under the checkout is reloaded (as
        // its pull does): it keeps what it shows, and the client is offline.
        shop.stopShop();
        shop.relay.reset();
        app.scope()->catalogLoaders().home->invalidate();
        QTRY_VERIFY_WITH_TIMEOUT(app.scope()->connectivity()->isOffline(), contentTimeoutMs);
        QTRY_VERIFY(!confirm->property("enabled").toBool());
        QQuickItem *hint = findNamed(window, QStringLiteral("confirmHint"));
        QVERIFY(isShown(hint));
        QCOMPARE(hint->property("text").toString(), QStringLiteral("Нет связи с магазином"));
        QVERIFY(isShown(findNamed(window, QStringLiteral("checkoutContent"))));
        QCOMPARE(notes->property("text").toString(), typed);
        shoot(window, QStringLiteral("checkout-offline"));
        // A press on the disabled button places nothing.
        click(window, confirm);
        QTest::qWait(300);
        QCOMPARE(app.router()->location(), Routes::checkout());
        QCOMPARE(shop.relay.count(QStringLiteral("POST /api/v1/checkout")), 0);

        QVERIFY(shop.startShop());
        QTRY_VERIFY_WITH_TIMEOUT(!app.scope()->connectivity()->isOffline(), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(confirm->property("enabled").toBool(), contentTimeoutMs);
        QCOMPARE(notes->property("text").toString(), typed);
        QCOMPARE(shop.relay.count(QStringLiteral("POST /api/v1/checkout")), 0);
    }
};

QTEST_MAIN(WindowOfflineTest)
#include "window_offline_test.moc"
