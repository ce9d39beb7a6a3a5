// CatalogStore on real SQLite files in a temporary folder: what a second
// store on the same folder reads back, the limits, and files that are not a
// store of this format (damaged, of another version), which read as empty and
// are replaced by a working store.
#include "core/catalog_store.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace shop;

// Each test gets its own temporary folder, so no stored answer passes from one test to the next.
// The checks go through the store's own write, read and digestOf, except where a test must first
// plant a foreign catalog.sqlite, by raw file or by SQL, before a store opens the folder. The two
// tests of unusable files share one order: plant the file, construct the store, announce the
// expected warning, read nothing, then write and read back.
class CatalogStoreTest : public QObject {
    Q_OBJECT

    static QByteArray bodyOf(int size, char fill) { return QByteArray(size, fill); }

private slots:
    void answersOutliveTheStoreThatWroteThem()
    {
        QTemporaryDir dir;
        // The second of slack keeps the lower bound true even if the saved time has lost its
        // fraction of a second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        {
            // The inner block destroys the first store before the second one opens, so what is
            // read later must come from disk and not from the first object's memory.
            CatalogStore store(dir.path());
            store.write(QStringLiteral("/catalog/home"), "{\"a\":1}");
            // Writing a key again replaces its answer: the read below must give the body with 2,
            // and the digest of that body.
            store.write(QStringLiteral("/catalog/home"), "{\"a\":2}");
            store.write(QStringLiteral("/catalog/products/x"), "{\"b\":1}");
        }
        CatalogStore again(dir.path());
        const auto home = again.read(QStringLiteral("/catalog/home"));
        QVERIFY(home);
        QCOMPARE(home->body, QByteArray("{\"a\":2}"));
        QVERIFY(home->savedAt >= before && home->savedAt <= QDateTime::currentDateTime());
        QCOMPARE(home->digest, CatalogStore::digestFor("{\"a\":2}"));
        QCOMPARE(again.digestOf(QStringLiteral("/catalog/home")), home->digest);
        QVERIFY(again.digestOf(QStringLiteral("/catalog/products/x")) != home->digest);
        QVERIFY(!again.read(QStringLiteral("/catalog/products/y")));
        // An absent key has an empty digest, which tells it apart from a stored answer without
        // reading a body.
        QVERIFY(again.digestOf(QStringLiteral("/catalog/products/y")).isEmpty());
    }

    void theOldestAnswersGoPastTheLimits_data()
    {
        QTest::addColumn<int>("maxEntries");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QList<int>>("sizes"); // written in this order, keys "k0", "k1", …
        QTest::addColumn<QStringList>("kept");
        // Five bodies make only 50 bytes, so the entry limit alone acts: k0 and k1 go, three stay.
        QTest::newRow("entries") << 3 << qint64(1 << 20) << QList<int>{10, 10, 10, 10, 10}
                                 << QStringList{"k2", "k3", "k4"};
        // The third write makes 300 bytes, over 250, so k0 goes; the fourth makes 300 again and k1
        // goes, leaving 200.
        QTest::newRow("bytes") << 100 << qint64(250) << QList<int>{100, 100, 100, 100}
                               << QStringList{"k2", "k3"};
        // The 400 bytes of k2 exceed 250 even alone; the older two go, but the answer just written
        // is kept.
        QTest::newRow("a newest answer over the limit stays alone")
            << 100 << qint64(250) << QList<int>{100, 100, 400} << QStringList{"k2"};
        QTest::newRow("within both") << 5 << qint64(1000) << QList<int>{100, 100} << QStringList{"k0", "k1"};
    }
    void theOldestAnswersGoPastTheLimits()
    {
        QFETCH(int, maxEntries);
        QFETCH(qint64, maxBytes);
        QFETCH(QList<int>, sizes);
        QFETCH(QStringList, kept);
        QTemporaryDir dir;
        CatalogStore store(dir.path(), CatalogStoreLimits{maxEntries, maxBytes});
        for (int i = 0; i < sizes.size(); ++i) {
            store.write(QStringLiteral("k%1").arg(i), bodyOf(sizes[i], char('a' + i)));
            QTest::qWait(2); // distinct times, as real answers have
        }
        QStringList present;
        // Reading starts after the last write, and in write order, so the list can be compared
        // with the expected one directly.
        for (int i = 0; i < sizes.size(); ++i)
            if (store.read(QStringLiteral("k%1").arg(i)))
                present << QStringLiteral("k%1").arg(i);
        QCOMPARE(present, kept);
    }

    void aFileThatIsNoStoreReadsEmptyAndIsReplaced_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("this is not a database at all, just some words\n").repeated(50);
        // The explicit length is needed because the literal holds zero bytes; without it the array
        // would end at the first one.
        QTest::newRow("a cut sqlite header") << QByteArray("SQLite format 3\0\x10\0\x01\x01", 21) + QByteArray(3000, '\xff');
    }
    void aFileThatIsNoStoreReadsEmptyAndIsReplaced()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        {
            QFile file(dir.filePath(QStringLiteral("catalog.sqlite")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        CatalogStore store(dir.path());
        // This must come before the read that triggers the warning. QTest also fails the test if
        // the announced message never arrives, so the warning is itself checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unreadable, started empty")));
        QVERIFY(!store.read(QStringLiteral("/catalog/home")));
        store.write(QStringLiteral("/catalog/home"), "{}");
        QCOMPARE(store.read(QStringLiteral("/catalog/home"))->body, QByteArray("{}"));
    }

    void aStoreOfAnotherFormatIsEmptied()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("catalog.sqlite"));
        {
            // The same table name with another layout, as a later version
            // might leave it: nothing of it is read.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-format"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE answers (key TEXT PRIMARY KEY, body TEXT, digest BLOB, "
                                          "size INTEGER, saved_at INTEGER)")));
            // The planted row uses the very key read below, so a store that accepted the old table
            // would be caught returning it.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO answers VALUES ('/catalog/home', 'old', x'00', 3, 1)")));
            // SQLite keeps user_version in the database file itself; one above the current format
            // is enough to make the file foreign.
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(CatalogStore::formatVersion + 1)));
            db.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, hence the
        // block above that ends both first.
        QSqlDatabase::removeDatabase(QStringLiteral("other-format"));
        CatalogStore store(dir.path());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("of format %1 dropped").arg(CatalogStore::formatVersion + 1)));
        QVERIFY(!store.read(QStringLiteral("/catalog/home")));
        store.write(QStringLiteral("/catalog/home"), "new");
        QCOMPARE(store.read(QStringLiteral("/catalog/home"))->body, QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(CatalogStoreTest)
#include "catalog_store_test.moc"
