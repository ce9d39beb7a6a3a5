// The home screen's view-model against a scripted shop: what the screen
// shows from first load to content, an error and its retry, a refresh that
// keeps the content on screen, and that the home page follows a new shopper
// only while a home screen is open.
#include "features/home/home_model.h"
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::ScriptedShop;

namespace {

// There is no mid section here, which is why the first test expects mid() to be empty; the hero,
// category and rail counts it compares (2, 1 and 1) come from this body, so change them together.
const QByteArray homeBody = R"({
  "store": {"name": "Лавка"},
  "hero": [{"id": 1, "title": "Уют"}, {"id": 2, "title": "Кофе"}],
  "categories": [{"id": 3, "slug": "dom", "name": "Дом"}],
  "rails": [{"title": "Хиты", "products": [{"id": 7, "slug": "chainik", "name": "Чайник", "price": 990}]}]
})";

} // namespace

class HomeModelTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function. The call is static, so what it clears outlives
    // a single AppScope, and every test here starts by waiting for a guest session.
    void init() { TokenStorage::forgetKnown(); }

    void firstVisitGoesFromLoadingToContent()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/home", 200, homeBody);
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        // The session settles asynchronously, so the model is built only once the phase is Guest.
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        HomeModel model(&scope);
        // No event loop has run since the model was built, so the answer cannot have been handled
        // yet and the loading state is certain to be seen.
        QVERIFY(model.showsLoading());
        QVERIFY(!model.hasContent());
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(model.storeName(), QStringLiteral("Лавка"));
        QCOMPARE(model.hero().size(), 2);
        QCOMPARE(model.categories().size(), 1);
        QCOMPARE(model.rails().size(), 1);
        QVERIFY(model.mid().isEmpty());
        QVERIFY(!model.showsError());
        QVERIFY(!model.signedIn());
        QCOMPARE(model.unreadNotifications(), 0);
        // The query is trimmed, then percent-encoded as UTF-8: three Cyrillic letters of two bytes
        // each give six escapes.
        QCOMPARE(model.searchRoute(QStringLiteral("  чай  ")), QStringLiteral("/search?q=%D1%87%D0%B0%D0%B9"));
        // A query of blanks alone trims to nothing and yields an empty route.
        QCOMPARE(model.searchRoute(QStringLiteral("   ")), QString());
        QCOMPARE(shop.count("GET /catalog/home"), 1);

        // A second visit finds the page cached.
        HomeModel again(&scope);
        QVERIFY(again.hasContent());
        // Keeps the event loop running for a moment, so that an unwanted second request would
        // reach the shop and be counted below.
        QTest::qWait(50);
        QCOMPARE(shop.count("GET /catalog/home"), 1);
    }

    void errorThenRetryThenRefreshKeepingTheContent()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/home", 500, R"({"message":"Сервер устал"})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        HomeModel model(&scope);
        QTRY_VERIFY(model.showsError());
        QCOMPARE(model.errorText(), QStringLiteral("Сервер устал"));
        QVERIFY(!model.hasContent());

        shop.on("GET", "/catalog/home", 200, homeBody);
        model.refresh();
        QVERIFY(model.showsError()); // the error stays until the answer
        QTRY_VERIFY(model.hasContent());

        // Created after the first content arrived, so it counts only the changes of the refresh
        // that follows.
        QSignalSpy changes(&model, &HomeModel::stateChanged);
        model.refresh();
        QVERIFY(model.busy());
        QVERIFY(model.hasContent()); // the content stays while it reloads
        QTRY_VERIFY(!model.busy());
        // A lower bound, since busy has to go on and off again while further notifications are
        // allowed.
        QVERIFY(changes.size() >= 2);
        // One failed load, one retry and one refresh make three.
        QCOMPARE(shop.count("GET /catalog/home"), 3);
    }

    void followsANewShopperOnlyWhileOpen()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/home", 200, homeBody);
        shop.on("POST", "/auth/login", 200, R"({"token":"tok-home","user":{"name":"Ольга","email":"olga@example.com","unread_notifications":3}})");
        shop.on("POST", "/auth/logout", 200, R"({})");
        shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        shop.on("GET", "/orders", 200, R"({"data":[],"meta":{"current_page":1,"last_page":1,"total":0}})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        {
            // The inner block decides when this model is destroyed: it must be gone before the
            // logout, or the page would still have an open screen following it.
            HomeModel open(&scope);
            QTRY_VERIFY(open.hasContent());
            QSignalSpy session(&open, &HomeModel::sessionChanged);
            await(scope.session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));
            QVERIFY(open.signedIn());
            QCOMPARE(open.unreadNotifications(), 3);
            QVERIFY(session.size() >= 1);
            // The guest's load was the first request; the sign-in causes the second without any
            // call to refresh().
            QTRY_COMPARE(shop.count("GET /catalog/home"), 2);
            QTRY_VERIFY(open.hasContent());
        }
        // No home screen now: signing out marks the page out of date only.
        await(scope.session()->logout());
        // Gives a stray reload time to show up, as an immediate count would pass even if one were
        // on its way.
        QTest::qWait(50);
        QCOMPARE(shop.count("GET /catalog/home"), 2);
        HomeModel next(&scope);
        QVERIFY(next.showsLoading()); // nothing of the previous shopper's page
        QTRY_VERIFY(next.hasContent());
        // The reload put off at logout happens now, as the third request.
        QCOMPARE(shop.count("GET /catalog/home"), 3);
    }
};

QTEST_GUILESS_MAIN(HomeModelTest)
#include "home_model_test.moc"
