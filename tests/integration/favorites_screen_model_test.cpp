// The favourites screen's view-model on a real application scope: a guest's
// grid holds the remembered cards of the favourites in the set's order and
// the sign-in reminder; a signed-in shopper's grid holds the shop's cards in
// its order; a heart taken off removes the tile at once (one row, the rest
// untouched) and a refused removal puts it back in its place; the loading
// placeholders, the error and its retry, and the empty form.
#include "features/favorites/favorites_model.h"
#include "providers/app_scope.h"
#include "providers/local_cards_notifier.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::ScriptedShop;

namespace {

ProductCard card(qint64 id)
{
    ProductCard c;
    c.id = id;
    c.slug = QStringLiteral("p-%1").arg(id);
    c.name = QStringLiteral("Товар %1").arg(id);
    c.price = 100.0 * double(id);
    return c;
}

QList<qint64> shownIds(const ProductCardList &cards)
{
    QList<qint64> ids;
    for (const ProductCard &c : cards.cards())
        ids << c.id;
    return ids;
}

const QByteArray signedInCards = R"({"ids":[8,3],"data":[
    {"id":8,"slug":"p-8","name":"Восьмой","price":800},
    {"id":3,"slug":"p-3","name":"Третий","price":300}]})";

} // namespace

class FavoritesScreenModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppScope> signedIn(ScriptedShop &shop, test::StateFixture &fixture)
    {
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com"}})");
        shop.on("GET", "/cart", 200, R"({"data":{"items":[],"total":0}})");
        shop.on("GET", "/favorites", 200, signedInCards);
        await(fixture.tokens().write(QStringLiteral("tok-favorites")));
        auto scope = std::make_unique<AppScope>(fixture.config(shop.apiUrl()));
        [&] { QTRY_COMPARE(scope->favorites()->count(), 2); }();
        return scope;
    }

private slots:
    void init() { TokenStorage::forgetKnown(); }

    // Favourites {3, 5, 8} with the cards of 3 and 8 seen this run: those two,
    // in the set's order, under the reminder; none seen: the reminder and an
    // empty grid, not the empty form.
    void guestSeesTheRememberedCardsOfTheSet_data()
    {
        QTest::addColumn<QList<qint64>>("seen");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::newRow("two of three seen") << QList<qint64>{8, 3, 11} << QList<qint64>{3, 8};
        QTest::newRow("none seen") << QList<qint64>{11} << QList<qint64>{};
    }
    void guestSeesTheRememberedCardsOfTheSet()
    {
        QFETCH(QList<qint64>, seen);
        QFETCH(QList<qint64>, shown);

        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        await(fixture.store().writeFavorites({3, 5, 8}));
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.favorites()->count(), 3);
        QList<ProductCard> cards;
        for (qint64 id : seen)
            cards << card(id);
        scope.localCards()->remember(cards);

        FavoritesModel model(&scope);
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(shownIds(*model.cards()), shown);
        QVERIFY(!model.showsEmpty());
        QVERIFY(model.showsSignInPanel());
        QCOMPARE(model.signInRoute(), QStringLiteral("/login?next=%2Ffavorites"));
        QCOMPARE(shop.server.requests().size(), 0);
    }

    // After a restart no card of the set has been seen yet: the favourites
    // whose pages were kept are asked of the shop, once each, and shown in
    // the set's order; one with no page kept is left out. A heart put on a
    // product whose card was seen keeps its page for the next start.
    void guestFavouritesAreAskedOfTheShopAfterARestart()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/products/p-3", 200, R"({"data":{"id":3,"slug":"p-3","name":"Третий","price":300}})");
        shop.on("GET", "/catalog/products/p-8", 200, R"({"data":{"id":8,"slug":"p-8","name":"Восьмой","price":800}})");
        test::StateFixture fixture;
        await(fixture.store().writeFavorites({8, 5, 3}));
        await(fixture.store().writeFavoritePages({{3, QStringLiteral("p-3")}, {8, QStringLiteral("p-8")}}));
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.favorites()->count(), 3);

        {
            FavoritesModel model(&scope);
            QTRY_VERIFY(model.hasContent());
            QTRY_COMPARE(shownIds(*model.cards()), (QList<qint64>{8, 3}));
        }
        QCOMPARE(shop.count("GET /catalog/products/p-3"), 1);
        QCOMPARE(shop.count("GET /catalog/products/p-8"), 1);
        // The next visit finds the cards remembered: nothing more is asked.
        {
            FavoritesModel again(&scope);
            QTRY_VERIFY(again.hasContent());
            QCOMPARE(shownIds(*again.cards()), (QList<qint64>{8, 3}));
        }
        QCOMPARE(shop.server.requests().size(), 2);

        scope.localCards()->remember({card(12)});
        await(scope.favorites()->toggle(std::int64_t(12)));
        const auto pages = await(fixture.store().readFavoritePages());
        QCOMPARE(pages.value(12), QStringLiteral("p-12"));
        QCOMPARE(pages.value(8), QStringLiteral("p-8"));
    }

    // A signed-in shopper: the shop's cards in its order, no reminder. A heart
    // taken off removes that tile at once; the shop refuses, and the tile
    // comes back where it was.
    void removedHeartLeavesAtOnceAndARefusalBringsItBack()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        auto scope = signedIn(shop, fixture);
        FavoritesModel model(scope.get());
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(shownIds(*model.cards()), (QList<qint64>{8, 3}));
        QVERIFY(!model.showsSignInPanel());

        shop.on("POST", "/favorites/8/toggle", 500, R"({"message":"Сервер недоступен"})");
        QSignalSpy reset(model.cards(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(model.cards(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(model.cards(), &QAbstractItemModel::rowsInserted);
        auto toggle = scope->favorites()->toggle(8);
        // At once, before the shop answers.
        QCOMPARE(shownIds(*model.cards()), QList<qint64>{3});
        QCOMPARE(removed.size(), 1);
        QVERIFY(!model.showsLoading()); // the other tile stays while the list is fetched again

        await(std::move(toggle));
        QTRY_COMPARE(shownIds(*model.cards()), (QList<qint64>{8, 3}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 0);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(scope->favorites()->state(), (FavoriteList{8, 3}));
    }

    // Taking off the last heart shows the empty form at once.
    void lastHeartTakenOffShowsTheEmptyForm()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        await(fixture.store().writeFavorites({4}));
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.favorites()->count(), 1);
        scope.localCards()->remember({card(4)});
        FavoritesModel model(&scope);
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(model.cards()->count(), 1);

        auto toggle = scope.favorites()->toggle(4);
        QVERIFY(model.showsEmpty());
        QVERIFY(!model.hasContent());
        QCOMPARE(model.cards()->count(), 0);
        await(std::move(toggle));
        QVERIFY(await(fixture.store().readFavorites()).isEmpty());
    }

    void placeholdersFollowTheNumberOfFavourites_data()
    {
        QTest::addColumn<int>("favourites");
        QTest::addColumn<int>("placeholders");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("seven") << 7 << 4;
    }
    void placeholdersFollowTheNumberOfFavourites()
    {
        QFETCH(int, favourites);
        QFETCH(int, placeholders);
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        FavoriteIds ids;
        for (int i = 1; i <= favourites; ++i)
            ids.append(i);
        await(fixture.store().writeFavorites(ids));
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.favorites()->count(), favourites);
        FavoritesModel model(&scope);
        QCOMPARE(model.placeholderCount(), placeholders);
    }

    // A failed load shows the error with the shop's message; "Повторить"
    // fetches again and the grid follows.
    void failedLoadShowsTheErrorAndRetryLoads()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        auto scope = signedIn(shop, fixture);
        shop.on("GET", "/favorites", 503, R"({"message":"Магазин на обслуживании"})");
        scope->favoriteCards()->invalidate(); // nobody watches yet: marked out of date

        FavoritesModel model(scope.get());
        QTRY_VERIFY(model.showsError());
        QCOMPARE(model.errorText(), QStringLiteral("Магазин на обслуживании"));
        QVERIFY(!model.hasContent());

        shop.on("GET", "/favorites", 200, signedInCards);
        model.retry();
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(shownIds(*model.cards()), (QList<qint64>{8, 3}));
    }

    // No favourites: the empty form, without asking the shop for cards.
    void noFavouritesShowTheEmptyForm()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_VERIFY(scope.recent()->settled());
        FavoritesModel model(&scope);
        QVERIFY(model.showsEmpty());
        QVERIFY(!model.showsLoading());
        QVERIFY(!model.showsError());
        QVERIFY(!model.showsSignInPanel());
        QCOMPARE(model.placeholderCount(), 1);
        QCOMPARE(shop.server.requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(FavoritesScreenModelTest)
#include "favorites_screen_model_test.moc"
