// The favourites' watch: which sequences of fresh cards make a badge and a
// desktop alert (a fall, a return to stock) and which only move what is
// remembered (a rise, a sell-out, an equal card, another variant); that each
// change is told once; what seeing the product does; the favourites page's
// summary; and that the record kept per shopper stays small and survives a
// restart through the preferences store, a damaged one reading as nothing.
#include "core/local_store.h"
#include "providers/favorite_watch_rules.h"

#include <QTemporaryDir>
#include <QTest>

using namespace shop;
using namespace shop::watch;

namespace {

// A no-break space keeps the amount and the rouble sign together; a plain space in a produced text
// would fail the comparisons.
const QString nbsp(QChar(0x00A0));

QString rub(const QString &number) { return number + nbsp + QStringLiteral("₽"); }

// "1000" is 1000 ₽ in stock of variant 1; "1000-" out of stock; "1000@2" of variant 2.
ProductCard cardOf(const QString &written)
{
    QString s = written;
    std::int64_t variant = 1;
    // The variant is cut off before the stock mark is looked for. In "1000-@1" the "-" is last
    // only once "@1" is gone.
    if (const qsizetype at = s.indexOf(QLatin1Char('@')); at >= 0) {
        variant = s.mid(at + 1).toLongLong();
        s.truncate(at);
    }
    const bool out = s.endsWith(QLatin1Char('-'));
    if (out)
        s.chop(1);
    ProductCard card;
    card.id = 7;
    card.slug = QStringLiteral("chainik");
    // The two spaces are deliberate: the alert test expects the name with one, so the alert text
    // has to collapse them.
    card.name = QStringLiteral("Чайник  стеклянный");
    card.price = s.toDouble();
    card.variantId = variant;
    card.purchasable = !out;
    return card;
}

// Where a sequence of cards has led: the record kept after the last card, empty before the first,
// and every alert raised on the way. Passing it back to follow() continues the same sequence.
struct Run {
    std::optional<Watched> watched;
    QList<DesktopAlert> alerts;
};

// What the watch makes of the cards in turn, telling each alert once as
// the holder does.
Run follow(const QStringList &cards, Run run = {})
{
    for (const QString &written : cards) {
        const ProductCard card = cardOf(written);
        // Each card is judged against the record left by the one before; with no record, the first
        // card becomes the reference.
        Watched next = observe(run.watched, card);
        if (const auto alert = alertFor(card, next)) {
            run.alerts << *alert;
            // Told is set before the record is stored, so the next observe() starts from it.
            // Without this, an equal card after a fall would raise the same alert again.
            next.told = true;
        }
        run.watched = next;
    }
    return run;
}

} // namespace

// The badge is read from the record that is left at the end, while alerts are counted along the
// way. The two can therefore disagree, as when a price falls and then rises again.
class FavoriteWatchRulesTest : public QObject {
    Q_OBJECT

private slots:
    void freshCards_data()
    {
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("alerts");

        QTest::newRow("the first card only remembers") << QStringList{"1000"} << QString() << 0;
        QTest::newRow("equal") << QStringList{"1000", "1000", "1000"} << QString() << 0;
        QTest::newRow("a rise") << QStringList{"1000", "1200"} << QString() << 0;
        QTest::newRow("a fall") << QStringList{"1000", "700"} << "Подешевело на " + rub("300") << 1;
        QTest::newRow("a fall, then equal cards: told once") << QStringList{"1000", "700", "700", "700"}
                                                             << "Подешевело на " + rub("300") << 1;
        // The rise to 1200 moves the reference up without a word, so the later fall is 1200 − 1000
        // = 200.
        QTest::newRow("a rise, then back down: cheaper than shown last") << QStringList{"1000", "1200", "1000"}
                                                                         << "Подешевело на " + rub("200") << 1;
        // A fall leaves the reference at 1000 until the product is seen. The badge grows to 1000 −
        // 600 = 400, and the new low is told separately, hence two alerts.
        QTest::newRow("a further fall is a new change") << QStringList{"1000", "700", "600"}
                                                        << "Подешевело на " + rub("400") << 2;
        // The badge follows the current price, 1000 − 800 = 200, but a smaller saving than the one
        // already told raises no second alert.
        QTest::newRow("a partial rise after a fall is not told again") << QStringList{"1000", "700", "800"}
                                                                       << "Подешевело на " + rub("200") << 1;
        // Going above 1000 clears the badge; the alert raised at 700 still counts.
        QTest::newRow("a fall undone by a rise") << QStringList{"1000", "700", "1100"} << QString() << 1;
        QTest::newRow("sold out") << QStringList{"1000", "1000-"} << QString() << 0;
        QTest::newRow("out and back") << QStringList{"1000", "1000-", "1000"} << "Снова в наличии" << 1;
        QTest::newRow("out and back, told once") << QStringList{"1000", "1000-", "1000", "1000"} << "Снова в наличии"
                                                 << 1;
        QTest::newRow("cheaper while out: no word until back") << QStringList{"1000", "800-"} << QString() << 0;
        // When a product returns and is cheaper as well, the return is what gets told; the fall of
        // 200 is not mentioned.
        QTest::newRow("cheaper while out, then back") << QStringList{"1000", "800-", "800"} << "Снова в наличии" << 1;
        QTest::newRow("out from the first card, then in") << QStringList{"1000-", "1000"} << "Снова в наличии" << 1;
        // Prices of different variants are not compared. The 700 becomes the new reference, so in
        // the next row the fall is 700 − 650 = 50.
        QTest::newRow("another variant's lower price") << QStringList{"1000@1", "700@2"} << QString() << 0;
        QTest::newRow("another variant, then a fall of it") << QStringList{"1000@1", "700@2", "650@2"}
                                                            << "Подешевело на " + rub("50") << 1;
        // Stock, unlike price, is followed across variants: the product is back even though
        // another variant, at a higher price, brought it back.
        QTest::newRow("back in stock through another variant") << QStringList{"1000-@1", "1200@2"}
                                                               << "Снова в наличии" << 1;
        QTest::newRow("kopecks") << QStringList{"1000", "999.5"} << "Подешевело на " + rub("0,50") << 1;
        // The two prices differ by far less than a kopeck, so they must count as equal; a bare "<"
        // or "!=" on doubles could report noise as a change.
        QTest::newRow("a double's noise is no change") << QStringList{"999.99", "999.9900000001"} << QString() << 0;
    }
    void freshCards()
    {
        QFETCH(QStringList, cards);
        QFETCH(QString, badge);
        QFETCH(int, alerts);
        const Run run = follow(cards);
        // The record is dereferenced unchecked, so every row needs at least one card.
        QCOMPARE(badgeText(*run.watched), badge);
        QCOMPARE(run.alerts.size(), alerts);
    }

    void alertNamesTheChangeAndOpensTheProduct()
    {
        const Run cheaper = follow({"1000", "700"});
        QCOMPARE(cheaper.alerts.size(), 1);
        QCOMPARE(cheaper.alerts[0].summary, "Подешевело на " + rub("300"));
        QCOMPARE(cheaper.alerts[0].body, "Чайник стеклянный — теперь " + rub("700"));
        QCOMPARE(cheaper.alerts[0].route, QStringLiteral("/p/chainik"));

        const Run back = follow({"1000-", "1000"});
        QCOMPARE(back.alerts.size(), 1);
        QCOMPARE(back.alerts[0].summary, QStringLiteral("Снова в наличии"));
        // Just the start of the body is fixed here; the wording after the name may change without
        // failing the test.
        QVERIFY2(back.alerts[0].body.startsWith(QStringLiteral("Чайник стеклянный")), qPrintable(back.alerts[0].body));
    }

    void seeingTheProductEndsTheBadge()
    {
        Run run = follow({"1000", "700"});
        // Seeing the product makes its present state the reference, so 700 replaces 1000 and the
        // badge goes.
        run.watched = acknowledged(*run.watched);
        QCOMPARE(badgeText(*run.watched), QString());
        // From there on the seen price is the one compared with.
        run = follow({"700", "700"}, run);
        QCOMPARE(run.alerts.size(), 1); // the one told before
        // Now the fall counts from the seen price: 700 − 650 = 50, and it is a second alert next
        // to the one carried over.
        run = follow({"650"}, run);
        QCOMPARE(badgeText(*run.watched), "Подешевело на " + rub("50"));
        QCOMPARE(run.alerts.size(), 2);
        // A change not told yet (the program was in front) is not told after the product was seen.
        Watched untold = observe(acknowledged(*run.watched), cardOf("600"));
        // This record was never marked as told, so it still has an alert to give; acknowledging it
        // takes that alert away.
        QVERIFY(alertFor(cardOf("600"), untold));
        QVERIFY(!alertFor(cardOf("600"), acknowledged(untold)));
    }

    void summary_data()
    {
        // Each inner list is one favourite's cards in order; a row is a whole favourites page.
        QTest::addColumn<QList<QStringList>>("favorites");
        QTest::addColumn<QString>("summary");
        QTest::newRow("nothing changed") << QList<QStringList>{{"1000", "1000"}, {"500", "600"}} << QString();
        QTest::newRow("one cheaper") << QList<QStringList>{{"1000", "900"}, {"500"}} << QStringLiteral("1 товар подешевел");
        // Each kind of change is counted and inflected separately: two fell in price, one went
        // from sold out to in stock.
        QTest::newRow("two cheaper, one back")
            << QList<QStringList>{{"1000", "900"}, {"500", "400"}, {"300-", "300"}}
            << QStringLiteral("2 товара подешевели, 1 товар снова в наличии");
        QTest::newRow("five back") << QList<QStringList>(5, {"1-", "1"}) << QStringLiteral("5 товаров снова в наличии");
    }
    void summary()
    {
        QFETCH(QList<QStringList>, favorites);
        QFETCH(QString, summary);
        // Every test card has the same product id, so the map's keys are what make these separate
        // favourites.
        WatchedFavorites all;
        for (qsizetype i = 0; i < favorites.size(); ++i)
            all.insert(i + 1, *follow(favorites[i]).watched);
        QCOMPARE(summaryText(all), summary);
    }

    void keptOnlyForFavouritesAndBounded()
    {
        WatchedFavorites all;
        FavoriteIds favorites;
        // Ids are added in ascending order, so the highest ones are both last in the list and most
        // recent.
        for (std::int64_t id = 1; id <= kWatchLimit + 30; ++id) {
            all.insert(id, *follow({"100"}).watched);
            favorites << id;
        }
        all.insert(9999, *follow({"100"}).watched); // no longer a favourite
        favorites.removeOne(5);
        // Without id 5 there are kWatchLimit + 29 favourites, so the 29 earliest must go: 1 to 4
        // and 6 to 30. That makes 30 the last one dropped, which is why it is checked below.
        const WatchedFavorites kept = bounded(all, favorites);
        QCOMPARE(kept.size(), kWatchLimit);
        QVERIFY(!kept.contains(9999));
        QVERIFY(!kept.contains(5));
        // The most recently added ones stay.
        QVERIFY(kept.contains(kWatchLimit + 30));
        QVERIFY(!kept.contains(30));
    }

    void survivesARestartPerShopper()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        WatchedFavorites watched;
        watched.insert(7, *follow({"1000", "700"}).watched);
        Watched noVariant = *follow({"1000-"}).watched;
        // The variant is optional, and its absence must survive the trip through JSON without
        // turning into some default id.
        noVariant.variantId.reset();
        watched.insert(8, noVariant);
        // The store is a temporary that is gone after this statement; the one made below gets
        // nothing but the file path, as after a restart.
        LocalStore(file).setWatchedFavorites(QStringLiteral("guest"), toJson(watched));

        const LocalStore again(file);
        QCOMPARE(fromJson(again.watchedFavorites(QStringLiteral("guest")).value()), watched);
        QVERIFY(!again.watchedFavorites(QStringLiteral("someone-else")));
        // The record alone is enough to rebuild the badge: shown price 1000 and current price 700
        // both come back from the file.
        QCOMPARE(badgeText(fromJson(*again.watchedFavorites(QStringLiteral("guest")))[7]), "Подешевело на " + rub("300"));
    }

    void damagedRecordsReadAsNothingWatched_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("kept");
        QTest::newRow("not an object") << R"([1, 2])" << 0;
        QTest::newRow("a key that is no id") << R"({"x": {"shown_price": 1, "price": 1, "shown_in_stock": true, "in_stock": true, "told": true}})" << 0;
        // A number written as text is not converted; the entry is dropped.
        QTest::newRow("a price that is text") << R"({"3": {"shown_price": "1", "price": 1, "shown_in_stock": true, "in_stock": true, "told": true}})" << 0;
        // A missing flag is not filled in with a default, because a guessed stock state could
        // later read as a return to stock.
        QTest::newRow("a missing flag") << R"({"3": {"shown_price": 1, "price": 1, "in_stock": true, "told": true}})" << 0;
        // Damage costs just the entry it is in: "3" stays and "4" goes. The good entry has no
        // variant, so that field may be missing.
        QTest::newRow("one good, one bad") << R"({"3": {"shown_price": 1, "price": 1, "shown_in_stock": true, "in_stock": true, "told": true}, "4": 5})" << 1;
    }
    void damagedRecordsReadAsNothingWatched()
    {
        QFETCH(QString, json);
        QFETCH(int, kept);
        QCOMPARE(fromJson(Json::parse(json.toStdString())).size(), kept);
    }

    void alertsSwitchIsKept()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        // With no settings file yet, alerts are on. Each following step makes its own LocalStore,
        // so the value has to pass through the stored settings.
        QVERIFY(LocalStore(file).favoriteAlertsOn());
        LocalStore(file).setFavoriteAlertsOn(false);
        QVERIFY(!LocalStore(file).favoriteAlertsOn());
        LocalStore(file).setFavoriteAlertsOn(true);
        QVERIFY(LocalStore(file).favoriteAlertsOn());
    }
};

QTEST_GUILESS_MAIN(FavoriteWatchRulesTest)
#include "favorite_watch_rules_test.moc"
