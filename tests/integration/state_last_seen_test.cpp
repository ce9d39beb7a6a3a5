// The catalogue loaders over the disk store, against a scripted loopback
// shop: a second application scope on the same store shows the answer the
// first one received at once, before its own fetch, and then what the shop
// answers; while the shop does not answer, the value last seen stays shown,
// marked offline with the time the shop sent it; a product dropped from the
// family in memory comes back from the disk on its next visit.
//
// A QSignalSpy on a loader's stateChanged stands for a screen that shows it.
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;

namespace {

QByteArray homeNamed(const char *name)
{
    return QByteArray(R"({"hero":[],"mid":[],"rails":[],"features":[],"categories":[],"store":{"name":")") + name +
           "\"}}";
}

QByteArray productNamed(const char *slug, const char *name)
{
    return QByteArray(R"({"data":{"id":1,"slug":")") + slug + R"(","name":")" + name +
           R"(","price":100,"photos":[],"variants":[]}})";
}

QString storeName(const Loader<HomeData> *home)
{
    const auto &value = home->state().valueOrPrevious();
    return value ? value->store.name : QString();
}

QString productName(const Loader<Product> *product)
{
    const auto &value = product->state().valueOrPrevious();
    return value ? value->card.name : QString();
}

// Waits until the loader's fetch under way has settled.
bool settles(LoaderBase *loader)
{
    return QTest::qWaitFor([loader] { return !loader->isBusy(); }, 5000);
}

} // namespace

class StateLastSeenTest : public QObject {
    Q_OBJECT

private slots:
    void theStoredAnswerIsShownFirstThenWhatTheShopSays_data()
    {
        QTest::addColumn<int>("second"); // 0: the same, 1: another, 2: no answer, 3: a refusal
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("showsError");
        QTest::newRow("the same answer") << 0 << QStringLiteral("Первый") << false << false;
        QTest::newRow("another answer") << 1 << QStringLiteral("Второй") << false << false;
        QTest::newRow("no answer") << 2 << QStringLiteral("Первый") << true << false;
        QTest::newRow("a refusal is no lost connection") << 3 << QStringLiteral("Первый") << false << true;
    }
    void theStoredAnswerIsShownFirstThenWhatTheShopSays()
    {
        QFETCH(int, second);
        QFETCH(QString, shownAfter);
        QFETCH(bool, offline);
        QFETCH(bool, showsError);
        test::ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        shop.on("GET", "/catalog/home", 200, homeNamed("Первый"));
        QDateTime firstSeen;
        {
            AppScope first(fixture.config(shop.apiUrl()));
            QCOMPARE(await(first.catalogLoaders().home->future()).store.name, QStringLiteral("Первый"));
            firstSeen = QDateTime::currentDateTime();
        }
        switch (second) {
        case 1: shop.on("GET", "/catalog/home", 200, homeNamed("Второй")); break;
        case 2: shop.on("GET", "/catalog/home", [](const test::RecordedRequest &) { return test::CannedResponse::drop(); }); break;
        case 3: shop.on("GET", "/catalog/home", 500, R"({"message":"Сбой."})"); break;
        default: break;
        }

        AppScope again(fixture.config(shop.apiUrl()));
        auto *home = again.catalogLoaders().home;
        QSignalSpy watcher(home, &LoaderBase::stateChanged);
        home->ensureStarted();
        // Drawn from the disk before any answer: no loading form.
        QVERIFY(home->isBusy());
        QVERIFY(!home->showsLoading());
        QCOMPARE(storeName(home), QStringLiteral("Первый"));
        QVERIFY(!home->isOffline());

        QVERIFY(settles(home));
        QCOMPARE(storeName(home), shownAfter);
        QCOMPARE(home->isOffline(), offline);
        QCOMPARE(home->showsError(), showsError);
        QVERIFY(!home->showsLoading());
        QCOMPARE(home->lastSeenAt().isValid(), offline);
        if (offline)
            QVERIFY(home->lastSeenAt() <= firstSeen && home->lastSeenAt().secsTo(firstSeen) < 10);
    }

    void aValueOfThisRunStaysShownWhenTheShopStopsAnswering()
    {
        test::ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        shop.on("GET", "/catalog/home", 200, homeNamed("Первый"));
        AppScope scope(fixture.config(shop.apiUrl()));
        auto *home = scope.catalogLoaders().home;
        QSignalSpy watcher(home, &LoaderBase::stateChanged);
        await(home->future());
        const QDateTime loadedBy = QDateTime::currentDateTime();

        shop.on("GET", "/catalog/home", [](const test::RecordedRequest &) { return test::CannedResponse::drop(); });
        await(home->refresh());
        QVERIFY(home->isOffline());
        QVERIFY(!home->showsError());
        QCOMPARE(storeName(home), QStringLiteral("Первый"));
        QVERIFY(home->lastSeenAt() <= loadedBy);

        // The shop answers again: the next fetch ends the offline form.
        shop.on("GET", "/catalog/home", 200, homeNamed("Второй"));
        await(home->refresh());
        QVERIFY(!home->isOffline());
        QVERIFY(!home->lastSeenAt().isValid());
        QCOMPARE(storeName(home), QStringLiteral("Второй"));
    }

    void aProductDroppedFromMemoryComesBackFromTheDisk()
    {
        test::ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        shop.on("GET", "/catalog/products/a", 200, productNamed("a", "Чайник"));
        shop.on("GET", "/catalog/products/b", 200, productNamed("b", "Кружка"));
        AppScope scope(fixture.config(shop.apiUrl()));
        auto *family = scope.catalogLoaders().product;
        family->setCapacity(1);
        await(family->get(QStringLiteral("a"))->future());
        await(family->get(QStringLiteral("b"))->future());
        QTRY_VERIFY(!family->contains(QStringLiteral("a")));

        shop.on("GET", "/catalog/products/a", [](const test::RecordedRequest &) { return test::CannedResponse::drop(); });
        const qsizetype asked = shop.count("GET /catalog/products/a");
        auto *product = family->get(QStringLiteral("a"));
        QSignalSpy watcher(product, &LoaderBase::stateChanged);
        product->ensureStarted();
        QVERIFY(!product->showsLoading());
        QCOMPARE(productName(product), QStringLiteral("Чайник"));
        // Revalidated behind what is shown.
        QVERIFY(settles(product));
        QVERIFY(shop.count("GET /catalog/products/a") > asked);
        QVERIFY(product->isOffline());
        QCOMPARE(productName(product), QStringLiteral("Чайник"));
    }
};

QTEST_MAIN(StateLastSeenTest)
#include "state_last_seen_test.moc"
