// The recently viewed products and the search history over a real preferences
// file. What matters most: an entry remembered before the stored list was read
// keeps the stored entries behind it, in memory and on disk.
#include "core/local_store.h"
#include "providers/recent_notifier.h"
#include "providers/searches_notifier.h"
#include "await.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace shop;
using shop::test::await;

namespace {

// Runs the two history notifiers against a real preferences file in a temporary directory. The
// merging tests fill the file, build a notifier, feed it before its read has finished, and wait
// for settled() before comparing memory with disk. That order matters: entries remembered only
// after settled() would no longer exercise the merge with the stored list. The helpers make a card
// from an id and reduce lists of cards to ids, so that their order is easy to compare.
ProductCard cardOf(std::int64_t id, const QString &name = {})
{
    ProductCard card;
    card.id = id;
    card.slug = QStringLiteral("p-%1").arg(id);
    card.name = name.isEmpty() ? QStringLiteral("Товар %1").arg(id) : name;
    card.price = 100.0 * double(id);
    return card;
}

QList<std::int64_t> idsOf(const QList<ProductCard> &cards)
{
    QList<std::int64_t> ids;
    for (const ProductCard &card : cards)
        ids.append(card.id);
    return ids;
}

// Takes the ids from the JSON in the store and not from a notifier, so comparing with idsOf() sets
// the file against memory.
QList<std::int64_t> storedIds(const LocalStore &store)
{
    QList<std::int64_t> ids;
    for (const Json &card : await(store.readRecent()))
        ids.append(_int(field(card, "id")));
    return ids;
}

} // namespace

class StateHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void searchesKeepStoredEntriesBehindEarlyOnes_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("clearFirst");
        QTest::addColumn<QStringList>("early");
        QTest::addColumn<QStringList>("expected");

        const QStringList two{QStringLiteral("диван"), QStringLiteral("лампа")};
        QStringList eight;
        for (int i = 1; i <= 8; ++i)
            eight << QStringLiteral("запрос %1").arg(i);

        QTest::newRow("nothing early") << two << false << QStringList() << two;
        QTest::newRow("one early") << two << false << QStringList{QStringLiteral("кресло")}
                                   << QStringList{QStringLiteral("кресло"), QStringLiteral("диван"), QStringLiteral("лампа")};
        // Entries match without regard to case, and the newer spelling wins: the stored «лампа»
        // goes, and two entries remain instead of three.
        QTest::newRow("early duplicate in other case")
            << two << false << QStringList{QStringLiteral("ЛАМПА")} << QStringList{QStringLiteral("ЛАМПА"), QStringLiteral("диван")};
        // Eight stored entries and one early one make nine; the limit of eight drops the oldest,
        // «запрос 8», so mid(0, 7) is what stays behind the new one.
        QTest::newRow("within the limit") << eight << false << QStringList{QStringLiteral("новый")}
                                          << (QStringList{QStringLiteral("новый")} + eight.mid(0, 7));
        QTest::newRow("trimmed, too short ignored")
            << two << false << QStringList{QStringLiteral("  стол  "), QStringLiteral("я"), QStringLiteral("   ")}
            << QStringList{QStringLiteral("стол"), QStringLiteral("диван"), QStringLiteral("лампа")};
        // A read that finishes after clear() must not bring the stored entries back.
        QTest::newRow("cleared before the read") << two << true << QStringList() << QStringList();
        QTest::newRow("cleared, then one") << two << true << QStringList{QStringLiteral("шкаф")}
                                           << QStringList{QStringLiteral("шкаф")};
    }

    void searchesKeepStoredEntriesBehindEarlyOnes()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, clearFirst);
        QFETCH(QStringList, early);
        QFETCH(QStringList, expected);

        // Declared before the store so that it is destroyed after it; the directory and its file
        // go away only at the end.
        QTemporaryDir dir;
        const LocalStore store(dir.filePath(QStringLiteral("prefs.conf")));
        await(store.writeSearches(stored));

        SearchesNotifier searches(store);
        QVERIFY(searches.state().isEmpty()); // the first draw does not wait for storage
        if (clearFirst)
            searches.clear();
        for (const QString &text : early)
            searches.remember(text);
        QTRY_VERIFY(searches.settled());

        QCOMPARE(searches.texts(), expected);
        // Polled, because the merged list may reach the file a moment after settled() turns true.
        QTRY_COMPARE(await(store.readSearches()), expected);

        // After the read, every change is written at once.
        searches.remember(QStringLiteral("Диван"));
        QCOMPARE(searches.texts().first(), QStringLiteral("Диван"));
        QCOMPARE(await(store.readSearches()), searches.texts());
    }

    void recentCardsKeepStoredEntriesBehindEarlyOnes()
    {
        QTemporaryDir dir;
        const LocalStore store(dir.filePath(QStringLiteral("prefs.conf")));
        await(store.writeRecent({cardOf(1).toJson(), cardOf(2).toJson(), cardOf(3).toJson()}));

        RecentNotifier recent(store);
        recent.remember(cardOf(2, QStringLiteral("Обновлённый")));
        QTRY_VERIFY(recent.settled());
        QCOMPARE(idsOf(recent.state()), (QList<std::int64_t>{2, 1, 3}));
        QCOMPARE(recent.state().first().name, QStringLiteral("Обновлённый"));
        QCOMPARE(storedIds(store), (QList<std::int64_t>{2, 1, 3}));

        // Viewing again moves a product to the front; the list stops at 20.
        for (std::int64_t id = 10; id < 31; ++id)
            recent.remember(cardOf(id));
        // Ids 10 to 30 are 21 cards, so the limit has already pushed out 10 and the three older
        // ones. Viewing 25 again only moves it: the order becomes 25, 30, 29 and so on down to 11,
        // still 20 cards.
        recent.remember(cardOf(25));
        QCOMPARE(recent.state().size(), RecentNotifier::maxCards);
        QCOMPARE(recent.state().first().id, std::int64_t(25));
        QCOMPARE(recent.state().at(1).id, std::int64_t(30));
        QCOMPARE(recent.state().last().id, std::int64_t(11));
        QCOMPARE(storedIds(store), idsOf(recent.state()));
    }

    void unreadableRecentCardsReadAsEmpty()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.conf"));
        {
            // The inner scope matters: the QSettings destructor writes the value to the file
            // before the store reads it.
            QSettings settings(file, QSettings::NativeFormat);
            settings.setValue(QStringLiteral("shop_recent"), QStringLiteral("[{\"id\": 1,"));
        }
        const LocalStore store(file);
        RecentNotifier recent(store);
        QTRY_VERIFY(recent.settled());
        QVERIFY(recent.state().isEmpty());
        recent.remember(cardOf(4));
        // The next write replaces the broken value, so one bad entry does not block the history
        // for good.
        QCOMPARE(storedIds(store), (QList<std::int64_t>{4}));
    }
};

// Provides an event loop without a GUI; the QTRY_ checks need it to let the reads finish.
QTEST_GUILESS_MAIN(StateHistoryTest)
#include "state_history_test.moc"
