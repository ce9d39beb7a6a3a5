// What the state layer fetches, and when, against the real demo shop behind a
// counting relay: a refreshed profile reloads no catalogue, a sign-in reloads
// only what a screen watches (the rest waits for its next read), reloads do
// not reorder the recently viewed products, nothing of one shopper reaches the
// next, a screen opened during the start-up check is fetched again only when
// the check signs a shopper in, and a token the keychain would not delete is
// never sent again.
//
// A QSignalSpy on a loader's stateChanged stands for a screen that shows it:
// that is exactly what a QML binding does.
#include "core/api_client.h"
#include "counting_proxy.h"
#include "demo_server.h"
#include "providers/app_scope.h"
#include "providers/recent_notifier.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace shop;
using shop::test::await;

namespace {

const QString demoEmail = QStringLiteral("demo@example.com");
const QString demoPassword = QStringLiteral("demo12345");

// The demo shop behind a relay that counts every request the client makes.
struct CountedShop {
    test::DemoServer server;
    CountingProxy relay{server.port()};
    bool ok = server.isRunning() && relay.listen(0);

    QUrl apiUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(relay.port())); }
    // How many requests since the last reset went to a path starting with `prefix`.
    qsizetype count(const QString &method, const QString &prefix) const
    {
        const QString wanted = method + QStringLiteral(" /api/v1") + prefix;
        return std::count_if(relay.requests().cbegin(), relay.requests().cend(),
                             [&](const QString &r) { return r == wanted || r.startsWith(wanted + u'?') || r.startsWith(wanted + u'/'); });
    }
    qsizetype catalogRequests() const { return count(QStringLiteral("GET"), QStringLiteral("/catalog")); }
};

// A fresh application scope on the counted demo shop, starting as a guest.
struct GuestOnCountedShop {
    CountedShop shop;
    test::StateFixture fixture;
    AppScope scope{fixture.config(shop.apiUrl())};
};

QList<qint64> recentIds(const AppScope &scope)
{
    QList<qint64> ids;
    for (const ProductCard &card : scope.recent()->state())
        ids << card.id;
    return ids;
}

// Two product slugs from the home page's rails.
QStringList twoProductSlugs(AppScope &scope)
{
    const HomeData home = await(scope.catalogLoaders().home->future());
    QStringList slugs;
    for (const Rail &rail : home.rails)
        for (const ProductCard &card : rail.products)
            if (!slugs.contains(card.slug) && slugs.size() < 2)
                slugs << card.slug;
    return slugs;
}

} // namespace

class StateFreshnessTest : public QObject {
    Q_OBJECT
private slots:
    void init() { TokenStorage::forgetKnown(); }

    void profileRefreshReloadsNoCatalogue()
    {
        GuestOnCountedShop guest;
        QVERIFY(guest.shop.ok);
        QTRY_COMPARE(guest.scope.session()->phase(), SessionNotifier::Guest);
        CountedShop &shop = guest.shop;
        AppScope &scope = guest.scope;
        await(scope.session()->login(demoEmail, demoPassword));

        auto *home = scope.catalogLoaders().home;
        QSignalSpy homeScreen(home, &LoaderBase::stateChanged);
        const QStringList slugs = twoProductSlugs(scope);
        QCOMPARE(slugs.size(), 2);
        auto *product = scope.catalogLoaders().product->get(slugs[0]);
        QSignalSpy productScreen(product, &LoaderBase::stateChanged);
        await(product->future());

        QSignalSpy session(scope.session(), &NotifierBase::stateChanged);
        QSignalSpy identity(scope.session(), &SessionNotifier::identityChanged);
        shop.relay.reset();
        await(scope.session()->refresh());
        QTest::qWait(100);
        QCOMPARE(shop.relay.requests(), QStringList{QStringLiteral("GET /api/v1/auth/me")});
        // The same profile again is no new state at all.
        QCOMPARE(session.count(), 0);
        QCOMPARE(identity.count(), 0);
        QVERIFY(home->state().value());
        QVERIFY(product->state().value());
    }

    // A listing shown while the start-up check is still reading the keychain
    // is fetched once when the check finds no token: its answer was a guest's
    // already. With a stored token the check ends in a sign-in, and the
    // watched listing is fetched again for the shopper.
    void screenOpenedAtStartUpIsFetchedOnce_data()
    {
        QTest::addColumn<bool>("storedToken");
        QTest::addColumn<int>("fetches");
        QTest::newRow("no token") << false << 1;
        QTest::newRow("a stored token") << true << 2;
    }
    void screenOpenedAtStartUpIsFetchedOnce()
    {
        QFETCH(bool, storedToken);
        QFETCH(int, fetches);
        CountedShop shop;
        QVERIFY(shop.ok);
        test::StateFixture fixture;
        if (storedToken) {
            AppScope first{fixture.config(shop.apiUrl())};
            QTRY_COMPARE(first.session()->phase(), SessionNotifier::Guest);
            await(first.session()->login(demoEmail, demoPassword));
        }
        shop.relay.reset();
        AppScope scope{fixture.config(shop.apiUrl())};
        QCOMPARE(scope.session()->phase(), SessionNotifier::Loading);
        auto *listing = scope.catalogLoaders().categoryPage->get(CategoryPageKey{CatalogQuery::defaults(), QStringLiteral("kuhnya")});
        QSignalSpy shown(listing, &LoaderBase::stateChanged);
        listing->ensureStarted();
        QTRY_VERIFY(scope.session()->phase() != SessionNotifier::Loading);
        QTRY_VERIFY(!listing->isLoading() && listing->state().value());
        QTest::qWait(200);
        QCOMPARE(int(shop.count(QStringLiteral("GET"), QStringLiteral("/catalog/categories/kuhnya"))), fetches);
        QCOMPARE(scope.session()->signedIn(), storedToken);
    }

    void signInReloadsOnlyWatchedLoadersOnce()
    {
        GuestOnCountedShop guest;
        QVERIFY(guest.shop.ok);
        QTRY_COMPARE(guest.scope.session()->phase(), SessionNotifier::Guest);
        CountedShop &shop = guest.shop;
        AppScope &scope = guest.scope;

        auto *home = scope.catalogLoaders().home;
        QSignalSpy homeScreen(home, &LoaderBase::stateChanged);
        const QStringList slugs = twoProductSlugs(scope);
        auto *shown = scope.catalogLoaders().product->get(slugs[0]);
        QSignalSpy productScreen(shown, &LoaderBase::stateChanged);
        await(shown->future());
        auto *closed = scope.catalogLoaders().product->get(slugs[1]);
        await(closed->future()); // opened once, its screen gone since
        auto *search = scope.catalogLoaders().search->get(SearchKey{false, 1, QStringLiteral("чай"), std::nullopt});
        await(search->future());

        shop.relay.reset();
        await(scope.session()->login(demoEmail, demoPassword));
        QTRY_VERIFY(home->state().value() && shown->state().value());
        QTest::qWait(100);
        QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/catalog/home")), 1);
        QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/catalog/products/") + slugs[0]), 1);
        QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/catalog/products/") + slugs[1]), 0);
        QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/catalog/search")), 0);
        QCOMPARE(shop.catalogRequests(), 2);
        // What a guest was shown is not kept for the shopper.
        QVERIFY(!closed->state().valueOrPrevious());

        // The closed product is fetched when it is read again, once.
        await(closed->future());
        QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/catalog/products/") + slugs[1]), 1);
    }

    void reloadedProductsKeepTheRecentOrder()
    {
        GuestOnCountedShop guest;
        QVERIFY(guest.shop.ok);
        QTRY_COMPARE(guest.scope.session()->phase(), SessionNotifier::Guest);
        AppScope &scope = guest.scope;
        const QStringList slugs = twoProductSlugs(scope);
        auto *first = scope.catalogLoaders().product->get(slugs[0]);
        auto *second = scope.catalogLoaders().product->get(slugs[1]);
        QSignalSpy firstScreen(first, &LoaderBase::stateChanged);
        QSignalSpy secondScreen(second, &LoaderBase::stateChanged);
        const qint64 firstId = await(first->future()).card.id;
        const qint64 secondId = await(second->future()).card.id;
        QCOMPARE(recentIds(scope).mid(0, 2), (QList<qint64>{secondId, firstId}));

        // A retry, then a sign-in that reloads both: no new views.
        await(first->refresh());
        await(scope.session()->login(demoEmail, demoPassword));
        QTRY_VERIFY(first->state().value() && second->state().value());
        QCOMPARE(recentIds(scope).mid(0, 2), (QList<qint64>{secondId, firstId}));
    }

    void nothingOfOneShopperReachesTheNext()
    {
        GuestOnCountedShop guest;
        QVERIFY(guest.shop.ok);
        QTRY_COMPARE(guest.scope.session()->phase(), SessionNotifier::Guest);
        AppScope &scope = guest.scope;
        await(scope.session()->login(demoEmail, demoPassword));

        auto *options = scope.orderLoaders().checkoutOptions;
        const CheckoutOptions demo = await(options->future());
        QVERIFY(!demo.addresses.isEmpty());
        QVERIFY(!demo.recipients.isEmpty());
        const QList<Order> orders = await(scope.orderLoaders().orders->future());
        QVERIFY(!orders.isEmpty());
        auto *order = scope.orderLoaders().order->get(orders.first().id);
        QCOMPARE(await(order->future()).id, orders.first().id);

        await(scope.session()->logout());
        const QString email = QStringLiteral("fresh-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        await(scope.session()->registerAccount(email, false, QStringLiteral("Вера Новикова"), QStringLiteral("fresh12345"),
                                               std::nullopt));
        QVERIFY(scope.session()->signedIn());

        // Before anything is fetched again, nothing of the demo shopper is left.
        QVERIFY(!options->state().valueOrPrevious());
        QVERIFY(!order->state().valueOrPrevious());
        QVERIFY(!scope.orderLoaders().orders->state().valueOrPrevious());

        QSignalSpy checkoutScreen(options, &LoaderBase::stateChanged);
        const CheckoutOptions fresh = await(options->future());
        QVERIFY(fresh.addresses.isEmpty());
        QVERIFY(fresh.recipients.isEmpty());
        QVERIFY(fresh.cart.items.isEmpty());
        QVERIFY(await(scope.orderLoaders().orders->future()).isEmpty());
        // The demo shopper's order is not this shopper's to see.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(order->future()));
    }

    // The options hold a copy of the shop's cart: an open checkout loads
    // them again when that cart changes (what it shows is what will be
    // ordered), a closed one at its next visit, and nothing changed fetches
    // nothing.
    void checkoutOptionsFollowTheShopsCart()
    {
        GuestOnCountedShop guest;
        QVERIFY(guest.shop.ok);
        QTRY_COMPARE(guest.scope.session()->phase(), SessionNotifier::Guest);
        CountedShop &shop = guest.shop;
        AppScope &scope = guest.scope;
        await(scope.session()->login(demoEmail, demoPassword));
        const ProductCard card = [&] {
            const HomeData home = await(scope.catalogLoaders().home->future());
            for (const Rail &rail : home.rails)
                for (const ProductCard &c : rail.products)
                    if (c.purchasable && c.variantId)
                        return c;
            return ProductCard();
        }();
        QVERIFY(card.variantId);

        auto *options = scope.orderLoaders().checkoutOptions;
        shop.relay.reset();
        const auto quantityInOptions = [&] {
            const auto &value = options->state().valueOrPrevious();
            if (!value)
                return qint64(-1);
            for (const CartItem &item : value->cart.items)
                if (item.variantId == *card.variantId)
                    return qint64(item.quantity);
            return qint64(0);
        };
        qint64 shown = 0;
        {
            QSignalSpy visit(options, &LoaderBase::stateChanged);
            await(options->future());
            QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/checkout")), 1);
            shown = quantityInOptions();
            // A change while the checkout is open loads them again, once.
            await(scope.cart()->add(card));
            QTRY_COMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/checkout")), 2);
            QTRY_COMPARE(quantityInOptions(), shown + 1);
            QTest::qWait(100);
            QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/checkout")), 2);
        }
        // Closed: a change marks them out of date and the next visit loads them.
        await(scope.cart()->add(card));
        QTest::qWait(100);
        QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/checkout")), 2);
        {
            QSignalSpy nextVisit(options, &LoaderBase::stateChanged);
            QTRY_COMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/checkout")), 3);
            QTRY_COMPARE(quantityInOptions(), shown + 2);
        }
        // Nothing changed since: the visit after that fetches nothing.
        QSignalSpy thirdVisit(options, &LoaderBase::stateChanged);
        QTest::qWait(100);
        QCOMPARE(shop.count(QStringLiteral("GET"), QStringLiteral("/checkout")), 3);
    }

    // An address or a recipient deleted in the account screens is gone from
    // the checkout's choices at its next visit, which fetches them again.
    void checkoutOptionsAreFetchedAgainOnTheNextVisitAfterASavedListChange_data()
    {
        QTest::addColumn<bool>("address");
        QTest::newRow("address deleted") << true;
        QTest::newRow("recipient deleted") << false;
    }
    void checkoutOptionsAreFetchedAgainOnTheNextVisitAfterASavedListChange()
    {
        QFETCH(bool, address);
        GuestOnCountedShop guest;
        QVERIFY(guest.shop.ok);
        QTRY_COMPARE(guest.scope.session()->phase(), SessionNotifier::Guest);
        CountedShop &shop = guest.shop;
        AppScope &scope = guest.scope;
        await(scope.session()->login(demoEmail, demoPassword));
        const auto savedIds = [address](const CheckoutOptions &options) {
            QList<qint64> ids;
            if (address) {
                for (const Address &a : options.addresses)
                    ids << a.id;
            } else {
                for (const Recipient &r : options.recipients)
                    ids << r.id;
            }
            return ids;
        };
        const auto checkoutRequests = [&shop] { return shop.count(QStringLiteral("GET"), QStringLiteral("/checkout")); };

        auto *options = scope.orderLoaders().checkoutOptions;
        shop.relay.reset();
        qint64 removed = 0;
        {
            QSignalSpy visit(options, &LoaderBase::stateChanged);
            const QList<qint64> before = savedIds(await(options->future()));
            QVERIFY2(before.size() >= 2, "the demo shopper has two saved entries of each kind");
            removed = before.constFirst();
            QCOMPARE(checkoutRequests(), 1);
        }
        {
            // The account screen, its list on screen, deletes the entry.
            LoaderBase *list = address ? static_cast<LoaderBase *>(scope.accountLoaders().addresses)
                                       : static_cast<LoaderBase *>(scope.accountLoaders().recipients);
            QSignalSpy accountScreen(list, &LoaderBase::stateChanged);
            if (address)
                await(deleteAddress(scope.authRepository(), scope.accountLoaders(), removed));
            else
                await(deleteRecipient(scope.authRepository(), scope.accountLoaders(), removed));
            QTest::qWait(100);
        }
        // Nobody shows the checkout: nothing is fetched for it yet.
        QCOMPARE(checkoutRequests(), 1);
        {
            QSignalSpy nextVisit(options, &LoaderBase::stateChanged);
            QTRY_COMPARE(checkoutRequests(), 2);
            QTRY_VERIFY(options->state().value() && !options->isLoading());
            const QList<qint64> after = savedIds(*options->state().value());
            QVERIFY2(!after.contains(removed), "the deleted entry is still offered at checkout");
            QVERIFY(!after.isEmpty());
        }
    }

    // The Secret Service here cannot be made to refuse one deletion while it
    // still reads and writes, so the refusal is simulated by TokenStorage's
    // test switch; everything else is the real keychain.
    void aTokenTheKeychainKeepsIsNeverSentAgain_data()
    {
        QTest::addColumn<bool>("refusedAgainAtNextStart");
        QTest::newRow("deleted at the next start") << false;
        QTest::newRow("refused again at the next start") << true;
    }
    void aTokenTheKeychainKeepsIsNeverSentAgain()
    {
        QFETCH(bool, refusedAgainAtNextStart);
        test::ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("POST", "/auth/logout", 200, R"({})");
        shop.on("GET", "/cart", 200, R"({"data":{"items":[],"total":0}})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        shop.on("GET", "/catalog/categories", 200, R"({"data":[]})");
        test::StateFixture fixture;
        await(fixture.tokens().write(QStringLiteral("tok-dead")));
        TokenStorage::forgetKnown();

        struct Refusing {
            Refusing() { TokenStorage::setRefuseDeletesForTesting(true); }
            ~Refusing() { TokenStorage::setRefuseDeletesForTesting(false); }
        };
        {
            AppScope scope(fixture.config(shop.apiUrl()));
            QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
            Refusing refusing;
            QVERIFY_THROWS_EXCEPTION(ApiException, await(scope.session()->logout()));
            QCOMPARE(scope.session()->phase(), SessionNotifier::Guest);

            await(scope.catalogLoaders().categories->future());
            const auto sent = shop.requestsFor("GET /catalog/categories");
            QCOMPARE(sent.size(), 1);
            QVERIFY(!sent.first().hasHeader("Authorization"));
        }
        QCOMPARE(fixture.storedToken(), std::optional<QString>(QStringLiteral("tok-dead")));

        // The next start: a new process knows nothing but what is stored.
        TokenStorage::forgetKnown();
        const qsizetype before = shop.server.requests().size();
        {
            std::optional<Refusing> refusing;
            if (refusedAgainAtNextStart)
                refusing.emplace();
            AppScope scope(fixture.config(shop.apiUrl()));
            QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
            QTest::qWait(50);
            // Not even the profile was asked for with the dead token.
            QCOMPARE(shop.server.requests().size(), before);
            QCOMPARE(scope.localStore().tokenDeletePending(), refusedAgainAtNextStart);
        }
        QCOMPARE(fixture.storedToken(),
                 refusedAgainAtNextStart ? std::optional<QString>(QStringLiteral("tok-dead")) : std::nullopt);
    }
};

QTEST_GUILESS_MAIN(StateFreshnessTest)
#include "state_freshness_test.moc"
