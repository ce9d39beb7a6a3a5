// The compare list: who is let in (one category, four at most, no product
// twice), "Сравнить" through the real demo shop (the product is loaded to
// learn its category; another category is asked about and replaces the list
// only when told to; a fifth is refused; a second press takes it out), and
// the list kept across a restart, in order, a hand-edited one cleaned up.
#include "core/local_store.h"
#include "demo_server.h"
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSettings>
#include <QTest>

using namespace shop;
using shop::test::await;

namespace {

CompareEntry entry(std::int64_t id, const char *category)
{
    return {id, QStringLiteral("p-%1").arg(id), QStringLiteral("Товар %1").arg(id), QString::fromLatin1(category),
            QString::fromLatin1(category)};
}

QStringList slugsOf(const CompareNotifier &compare) { return compare.slugs(); }

QString outcomeOf(const QVariantMap &answer) { return answer.value(QStringLiteral("outcome")).toString(); }

} // namespace

using Admission = CompareNotifier::Admission;
Q_DECLARE_METATYPE(QList<CompareEntry>)
Q_DECLARE_METATYPE(CompareEntry)

class CompareStateTest : public QObject {
    Q_OBJECT

private slots:
    void admission_data()
    {
        QTest::addColumn<QList<CompareEntry>>("entries");
        QTest::addColumn<CompareEntry>("candidate");
        QTest::addColumn<Admission>("admission");
        const QList<CompareEntry> three{entry(1, "a"), entry(2, "a"), entry(3, "a")};
        QTest::newRow("the first of any category") << QList<CompareEntry>{} << entry(1, "b") << Admission::Added;
        QTest::newRow("the fourth of the category") << three << entry(4, "a") << Admission::Added;
        QTest::newRow("a fifth") << (three + QList<CompareEntry>{entry(4, "a")}) << entry(5, "a") << Admission::Full;
        QTest::newRow("another category") << three << entry(9, "b") << Admission::OtherCategory;
        QTest::newRow("another category, the list full") << (three + QList<CompareEntry>{entry(4, "a")}) << entry(9, "b")
                                                         << Admission::OtherCategory;
        QTest::newRow("one already in") << three << entry(2, "a") << Admission::AlreadyIn;
    }
    void admission()
    {
        QFETCH(QList<CompareEntry>, entries);
        QFETCH(CompareEntry, candidate);
        QFETCH(Admission, admission);
        QCOMPARE(CompareNotifier::admit(entries, candidate), admission);
    }

    // "Сравнить" against the demo shop, as a guest.
    void toggleThroughTheShop()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        CompareNotifier &compare = *scope.compare();
        QCOMPARE(compare.count(), 0);

        QVariantMap answer = await(compare.toggleTask(QStringLiteral("plate-8"), false), 20000);
        QCOMPARE(outcomeOf(answer), QStringLiteral("added"));
        QCOMPARE(compare.categoryName(), QStringLiteral("Платья"));
        answer = await(compare.toggleTask(QStringLiteral("plate-1"), false), 20000);
        QCOMPARE(outcomeOf(answer), QStringLiteral("added"));
        QCOMPARE(slugsOf(compare), (QStringList{"plate-8", "plate-1"}));

        // A sweater is of another category: asked about, nothing changes...
        answer = await(compare.toggleTask(QStringLiteral("sviter-1"), false), 20000);
        QCOMPARE(outcomeOf(answer), QStringLiteral("otherCategory"));
        QVERIFY(!answer.value(QStringLiteral("ok")).toBool());
        QCOMPARE(answer.value(QStringLiteral("message")).toString(),
                 QStringLiteral("В сравнении товары из категории «Платья». Начать новое сравнение с товаром из «Свитеры»?"));
        QCOMPARE(slugsOf(compare), (QStringList{"plate-8", "plate-1"}));
        // ...until the shopper says to start again with it.
        answer = await(compare.toggleTask(QStringLiteral("sviter-1"), true), 20000);
        QCOMPARE(outcomeOf(answer), QStringLiteral("added"));
        QCOMPARE(slugsOf(compare), QStringList{"sviter-1"});

        for (const char *slug : {"sviter-2", "sviter-3", "sviter-4"})
            QCOMPARE(outcomeOf(await(compare.toggleTask(QString::fromLatin1(slug), false), 20000)), QStringLiteral("added"));
        answer = await(compare.toggleTask(QStringLiteral("sviter-5"), false), 20000);
        QCOMPARE(outcomeOf(answer), QStringLiteral("full"));
        QCOMPARE(compare.count(), 4);
        QVERIFY(!compare.slugs().contains(QStringLiteral("sviter-5")));

        // Pressed again: out of the list, without asking the shop.
        answer = await(compare.toggleTask(QStringLiteral("sviter-2"), false), 1000);
        QCOMPARE(outcomeOf(answer), QStringLiteral("removed"));
        QCOMPARE(slugsOf(compare), (QStringList{"sviter-1", "sviter-3", "sviter-4"}));

        // A product the shop does not have: nothing changes, the shop's word.
        answer = await(compare.toggleTask(QStringLiteral("no-such-product"), false), 20000);
        QCOMPARE(outcomeOf(answer), QStringLiteral("failed"));
        QVERIFY(!answer.value(QStringLiteral("message")).toString().isEmpty());
        QCOMPARE(compare.count(), 3);
    }

    // The list outlives the run, in its order; it lives under "shop_compare".
    void keptAcrossARestart()
    {
        test::StateFixture fixture;
        const QUrl nowhere = test::unreachableApiUrl();
        {
            AppScope scope(fixture.config(nowhere));
            scope.compare()->add(entry(7, "a"));
            scope.compare()->add(entry(3, "a"));
            scope.compare()->add(entry(5, "a"));
            scope.compare()->remove(3);
        }
        QSettings settings(fixture.settingsFile(), QSettings::NativeFormat);
        QVERIFY(settings.contains(QStringLiteral("shop_compare")));
        AppScope again(fixture.config(nowhere));
        QCOMPARE(again.compare()->slugs(), (QStringList{"p-7", "p-5"}));
        QCOMPARE(again.compare()->categoryName(), QStringLiteral("a"));
        QVERIFY(again.compare()->contains(5));
        QVERIFY(!again.compare()->contains(3));
    }

    // What the rule would not have let in is left out of a stored list: a
    // second category, a repeat, a fifth, an entry without a slug.
    void aHandEditedListIsCleanedUp()
    {
        test::StateFixture fixture;
        QList<Json> stored;
        for (const CompareEntry &e : {entry(1, "a"), entry(2, "b"), entry(1, "a"), entry(3, "a"), entry(4, "a"),
                                      entry(5, "a"), entry(6, "a")})
            stored << e.toJson();
        stored.insert(1, Json::object({{"product_id", 9}}));
        stored.insert(2, Json("not an object"));
        await(fixture.store().writeCompare(stored));
        AppScope scope(fixture.config(test::unreachableApiUrl()));
        // The store keeps four; of those, the second category is dropped.
        QCOMPARE(scope.compare()->slugs(), (QStringList{"p-1"}));
        scope.compare()->add(entry(3, "a"));
        QCOMPARE(scope.compare()->slugs(), (QStringList{"p-1", "p-3"}));
    }
};

QTEST_GUILESS_MAIN(CompareStateTest)
#include "compare_state_test.moc"
