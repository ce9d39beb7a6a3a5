// LocalStore on a real preferences file in a temporary directory: what is
// written under each key, the limits applied on write, and how values that
// were damaged on disk (written here directly with QSettings) read back.
#include "core/local_store.h"
#include "await.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <unistd.h>

using namespace shop;
using shop::test::await;

namespace {
// JSON written with single quotes, to keep the tables readable.
QByteArray q(const char *text) { return QByteArray(text).replace('\'', '"'); }

// Compact JSON text of a list, so two lists compare as one value and a failure prints readable
// text. Starting from an explicit array makes an empty list give "[]"; a default Json would dump
// as "null". The plain dump() throws on invalid UTF-8, so records holding such bytes can't go
// through here.
QByteArray dumped(const QList<Json> &records)
{
    Json array = Json::array();
    for (const Json &r : records)
        array.push_back(r);
    return QByteArray::fromStdString(array.dump());
}

// Ids run from 0 to count - 1, so a comparison shows which records survived a limit and not just
// how many.
QList<Json> numberedRecords(int count)
{
    QList<Json> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Json{{"id", i}});
    return out;
}

// Keeps the iteration order of the ids, so comparing the result checks order as well as content.
QStringList idTexts(const FavoriteIds &ids)
{
    QStringList out;
    for (std::int64_t id : ids)
        out << QString::number(id);
    return out;
}
} // namespace

// Exercises LocalStore through a file whose path is in `file`. Qt Test calls init() before each
// test function and each data row, which gives every run a new directory, while `configHome` lives
// as long as the whole object. Tests seed or inspect the file with raw() and setRaw(), and often
// read back through a second LocalStore, so that the result doesn't rest on the object that did
// the writing.
class LocalStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir configHome;
    // Assigning a new directory in init() destroys the previous one, which deletes it from disk
    // with its files.
    std::unique_ptr<QTemporaryDir> dir;
    // Only a path: no file exists here until a store or setRaw() writes one, which is how the
    // "nothing stored" rows get a missing file.
    QString file;

    // Reads or writes the file behind the store's back, as a damaged or
    // hand-edited file would look to it.
    QVariant raw(const QString &key) const { return QSettings(file, QSettings::NativeFormat).value(key); }
    void setRaw(const QString &key, const QVariant &value) const
    {
        // The destructor of this local QSettings writes the change out, so the value is on disk
        // before the caller opens a store.
        QSettings settings(file, QSettings::NativeFormat);
        settings.setValue(key, value);
    }
    // Any key other than "shop_cart" is read as the recently viewed list, so a new key in the data
    // table needs its own branch here.
    QList<Json> readObjects(const LocalStore &store, const QString &key) const
    {
        return key == QLatin1String("shop_cart") ? await(store.readCart()) : await(store.readRecent());
    }

private slots:
    // Runs once, before the tests. If the check fails, Qt Test runs none of them, so the default
    // store can't end up writing to the real config directory.
    void initTestCase()
    {
        // The default store lives in the user's config directory; point that
        // at a scratch directory before the first QSettings is made.
        QVERIFY(configHome.isValid());
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        file = dir->filePath(QStringLiteral("shop.conf"));
    }

    void recordListsReadOnlyObjects_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QByteArray>("expected");
        // Well-formed JSON, 5000 arrays deep. The outer array's only element is an array and not
        // an object, so "[]" is the right answer even for a reader that parses the whole depth.
        const QString deepValid = QString(5000, u'[') + QString(5000, u']');
        // Expected values are the dumped() form of what remains. In the mixed row only the two
        // top-level objects survive: the object inside the inner array is dropped with that array,
        // not lifted out. The "JSON text" row holds a string whose content is itself JSON, which
        // must not be parsed a second time.
        const struct {
            const char *name;
            QVariant stored;
            QByteArray expected;
        } rows[] = {
            {"nothing stored", QVariant(), "[]"},
            {"empty text", QString(""), "[]"},
            {"not JSON", QStringLiteral("[{\"id\": 1},"), "[]"},
            {"object instead of array", QString::fromUtf8(q("{'id': 1}")), "[]"},
            {"JSON text instead of array", QString::fromUtf8(q("'[{\\'id\\': 1}]'")), "[]"},
            {"mixed elements", QString::fromUtf8(q("[{'id': 1}, 2, null, 'x', [{'id': 3}], {'id': 4, 'name': 'Кеды'}]")),
             q("[{'id':1},{'id':4,'name':'Кеды'}]")},
            {"deeply nested arrays", deepValid, "[]"},
            {"unbalanced nesting", QString(100000, u'['), "[]"},
            {"list of texts instead of text", QStringList{QString::fromUtf8(q("[{'id': 1}]")), QString::fromUtf8(q("{'id': 2}"))}, "[]"},
            {"number instead of text", 5, "[]"},
        };
        // Both lists follow the same rules, so the ten rows run once per key, twenty in all, with
        // names such as "shop_cart: empty text".
        for (const char *key : {"shop_cart", "shop_recent"}) {
            for (const auto &row : rows)
                QTest::addRow("%s: %s", key, row.name) << QString::fromLatin1(key) << row.stored << QByteArray(row.expected);
        }
    }
    void recordListsReadOnlyObjects()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QByteArray, expected);
        // An invalid QVariant stands for a key that was never written; this differs from the
        // "empty text" row, where the key exists with an empty value.
        if (stored.isValid())
            setRaw(key, stored);
        QCOMPARE(dumped(readObjects(LocalStore(file), key)), expected);
    }

    void cartRoundTripAndClear()
    {
        LocalStore store(file);
        // The records carry a comma, quotes, a fraction, nested data and a null, so a store that
        // kept only known fields or split text at commas would fail the comparison.
        const QList<Json> lines = {
            Json{{"variant_id", 17}, {"quantity", 2}, {"name", "Кроссовки «Бег», 42"}, {"price", 4990.5}},
            Json{{"variant_id", 3}, {"quantity", 1}, {"extra", Json{{"nested", Json::array({1, "два", nullptr})}}}},
        };
        await(store.writeCart(lines));
        // The whole cart is one text value, not a QSettings list.
        QCOMPARE(raw("shop_cart").typeId(), QMetaType::QString);
        // Parsing and dumping again makes the check independent of the spacing and escaping used
        // in the stored text.
        QCOMPARE(QByteArray::fromStdString(Json::parse(raw("shop_cart").toString().toStdString()).dump()), dumped(lines));
        QCOMPARE(dumped(await(LocalStore(file).readCart())), dumped(lines));

        // Writing an empty cart keeps the key with "[]", whereas clearCart() below removes the
        // key. Both read back as an empty list.
        await(store.writeCart({}));
        QCOMPARE(raw("shop_cart").toString(), QStringLiteral("[]"));

        await(store.writeCart(lines));
        await(store.clearCart());
        QVERIFY(!QSettings(file, QSettings::NativeFormat).contains("shop_cart"));
        QVERIFY(await(store.readCart()).isEmpty());
        await(store.clearCart()); // clearing nothing is fine
    }

    void invalidUtf8InARecordIsReplacedNotFatal()
    {
        LocalStore store(file);
        const QList<Json> cards = {Json{{"id", 1}, {"name", std::string("Ке\xff\xfe")}}, Json{{"id", 2}}};
        await(store.writeRecent(cards));
        const QList<Json> read = await(store.readRecent());
        QCOMPARE(read.size(), 2);
        // Each of the two invalid bytes becomes its own U+FFFD, and the valid letters before them
        // stay.
        QCOMPARE(_text(field(read[0], "name")), QStringLiteral("Ке\uFFFD\uFFFD"));
        QCOMPARE(_int(field(read[1], "id")), 2);
    }

    // The limits are 20 recent records and 8 searches. Each table entry gives how many are written
    // and how many must remain.
    void writeLimits_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("kept");
        QTest::newRow("recent: none") << "shop_recent" << 0 << 0;
        QTest::newRow("recent: under the limit") << "shop_recent" << 3 << 3;
        QTest::newRow("recent: at the limit") << "shop_recent" << 20 << 20;
        QTest::newRow("recent: over the limit") << "shop_recent" << 25 << 20;
        QTest::newRow("searches: none") << "shop_searches" << 0 << 0;
        QTest::newRow("searches: at the limit") << "shop_searches" << 8 << 8;
        QTest::newRow("searches: over the limit") << "shop_searches" << 10 << 8;
    }
    void writeLimits()
    {
        QFETCH(QString, key);
        QFETCH(int, written);
        QFETCH(int, kept);
        LocalStore store(file);
        if (key == QLatin1String("shop_recent")) {
            await(store.writeRecent(numberedRecords(written)));
            // The first records are the ones kept: of 25 written, ids 0 to 19 remain and 20 to 24
            // are dropped.
            QCOMPARE(dumped(await(store.readRecent())), dumped(numberedRecords(kept)));
        } else {
            QStringList queries;
            for (int i = 0; i < written; ++i)
                queries << QStringLiteral("запрос %1").arg(i);
            await(store.writeSearches(queries));
            // Looking at the raw value shows that the cut happens on writing; reading through the
            // store alone could hide a longer list on disk.
            QCOMPARE(raw(key).toStringList(), queries.mid(0, kept));
            QCOMPARE(await(store.readSearches()), queries.mid(0, kept));
        }
    }

    void searchesKeepTheirTextExactly()
    {
        LocalStore store(file);
        // Texts that clash with the settings file's own syntax: a comma separates list items, a
        // leading "@" marks an encoded type, and quotes, backslashes, semicolons and line breaks
        // have meanings too. There are exactly eight, the limit for searches, so a ninth would be
        // cut off and fail the comparison.
        const QStringList queries = {
            QStringLiteral("  кеды 42 "), QStringLiteral("a,b"), QStringLiteral("\"кавычки\""), QStringLiteral("две\nстроки"),
            QString(""),                  QStringLiteral("@Invalid()"), QStringLiteral("@ByteArray(x)"), QStringLiteral("; # = \\"),
        };
        await(store.writeSearches(queries));
        QCOMPARE(await(LocalStore(file).readSearches()), queries);

        // QSettings can hand back a one-item list as a plain string, so this length needs its own
        // check. The empty list after it must not come back as a list with one empty text.
        await(store.writeSearches({QStringLiteral("одна")}));
        QCOMPARE(await(store.readSearches()), QStringList{QStringLiteral("одна")});
        await(store.writeSearches({}));
        QCOMPARE(await(store.readSearches()), QStringList{});
    }

    void favoritesReadRules_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing stored") << QVariant() << QStringList{};
        // The first occurrence decides the position: 12, 7, 12 reads as 12, 7.
        QTest::newRow("duplicates and words") << QVariant(QStringList{"12", "abc", "7", "12"}) << QStringList{"12", "7"};
        // Surrounding spaces, a sign and a hexadecimal prefix are accepted, so "0x10" gives 16.
        // Fractions, exponents and empty text are dropped without affecting their neighbours.
        QTest::newRow("integer texts the lenient way")
            << QVariant(QStringList{" 3 ", "-4", "+9", "0x10", "1.5", "", "7e2"}) << QStringList{"3", "-4", "9", "16"};
        // The largest signed 64-bit value is 9223372036854775807; the longer number is dropped,
        // not clamped to it.
        QTest::newRow("beyond 64 bits dropped") << QVariant(QStringList{"99999999999999999999", "5"}) << QStringList{"5"};
        QTest::newRow("a single hand-written text") << QVariant(QStringLiteral("42")) << QStringList{"42"};
        QTest::newRow("a single word") << QVariant(QStringLiteral("сорок")) << QStringList{};
    }
    void favoritesReadRules()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, expected);
        if (stored.isValid())
            setRaw(QStringLiteral("shop_favs"), stored);
        QCOMPARE(idTexts(await(LocalStore(file).readFavorites())), expected);
    }

    // In the order they were added (the favourites page lists them so),
    // in decimal.
    void favoritesWrittenInTheirOrderInDecimal()
    {
        LocalStore store(file);
        // The ids are deliberately unsorted. The last is 2^53 + 1, which a double can't hold: a
        // detour through floating point would turn it into 9007199254740992.
        await(store.writeFavorites({30, 4, 12, -1, 9007199254740993}));
        QCOMPARE(raw("shop_favs").toStringList(), (QStringList{"30", "4", "12", "-1", "9007199254740993"}));
        QCOMPARE(idTexts(await(store.readFavorites())), (QStringList{"30", "4", "12", "-1", "9007199254740993"}));

        await(store.writeFavorites({}));
        QCOMPARE(raw("shop_favs").toStringList(), QStringList{});
        QVERIFY(await(store.readFavorites()).isEmpty());
    }

    void keysDoNotDisturbEachOther()
    {
        LocalStore store(file);
        await(store.writeCart({Json{{"variant_id", 1}}}));
        await(store.writeRecent({Json{{"id", 2}}}));
        await(store.writeFavorites({3}));
        await(store.writeSearches({QStringLiteral("четыре")}));
        // Only the cart's key may go; the three lists written beside it in the same file are
        // checked below.
        await(store.clearCart());
        QVERIFY(await(store.readCart()).isEmpty());
        QCOMPARE(dumped(await(store.readRecent())), QByteArray(q("[{'id':2}]")));
        QCOMPARE(idTexts(await(store.readFavorites())), QStringList{"3"});
        QCOMPARE(await(store.readSearches()), QStringList{QStringLiteral("четыре")});
    }

    void garbageFileReadsAsEmptyAndIsReplacedOnWrite()
    {
        {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            // The array starts with a zero byte, so its length has to come from sizeof, less the
            // closing terminator; a string function would see it as empty. The enclosing block
            // closes the file, so the bytes are on disk before the store opens it.
            static const char bytes[] = "\x00\xff[shop_cart\n=\x01\x02 @Variant(\x00\x00)\nshop_favs=@ByteArray(\n";
            damaged.write(bytes, sizeof(bytes) - 1);
        }
        LocalStore store(file);
        QVERIFY(await(store.readCart()).isEmpty());
        QVERIFY(await(store.readRecent()).isEmpty());
        QVERIFY(await(store.readSearches()).isEmpty());
        // The result is left unchecked, because the damaged text has an entry for this key; the
        // call only has to finish without throwing.
        await(store.readFavorites());

        await(store.writeSearches({QStringLiteral("после сбоя")}));
        QCOMPARE(await(LocalStore(file).readSearches()), QStringList{QStringLiteral("после сбоя")});
    }

    // A write replaces the whole file: a second name for the old file (a hard
    // link) still reads the old cart afterwards, which a write into the same
    // file would have changed. A crash mid-write thus leaves the old file.
    void writeReplacesTheFileWhole()
    {
        LocalStore store(file);
        const QList<Json> first = {Json{{"variant_id", 1}, {"quantity", 2}}};
        await(store.writeCart(first));
        await(store.writeFavorites({5}));
        const QString old = dir->filePath(QStringLiteral("old.conf"));
        // A hard link names the file's data, not its path, so it shows whether that data was
        // changed. It has to be on the same file system, hence the same directory.
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(old).constData()), 0);

        await(store.writeCart({Json{{"variant_id", 9}, {"quantity", 1}}}));
        QCOMPARE(_int(field(await(store.readCart()).first(), "variant_id")), std::int64_t(9));
        QCOMPARE(dumped(await(LocalStore(old).readCart())), dumped(first));
        // The favourites written before the link are still under the old name too, as it holds the
        // complete earlier file.
        QCOMPARE(idTexts(await(LocalStore(old).readFavorites())), QStringList{"5"});
    }

    // A file cut short (a crash of an older writer, a full disk): the list
    // the cut runs through reads as empty with a warning in the log, the
    // lists before it read as written, and the store works on from there.
    void truncatedFileReadsAsEmptyWithAWarning_data()
    {
        QTest::addColumn<QByteArray>("cutAfter");
        QTest::addColumn<int>("keep"); // bytes kept past the start of `cutAfter`'s value
        QTest::addColumn<bool>("cartDamaged");
        QTest::newRow("inside the cart") << QByteArray("shop_cart=") << 30 << true;
        QTest::newRow("right after the cart's key") << QByteArray("shop_cart=") << 0 << true;
        // Counts on the cart coming before the recently viewed list in the file, since the cut
        // drops everything after it.
        QTest::newRow("inside the recently viewed") << QByteArray("shop_recent=") << 12 << false;
    }
    void truncatedFileReadsAsEmptyWithAWarning()
    {
        QFETCH(QByteArray, cutAfter);
        QFETCH(int, keep);
        QFETCH(bool, cartDamaged);
        {
            LocalStore store(file);
            await(store.writeCart({Json{{"variant_id", 17}, {"quantity", 2}, {"name", "Кроссовки «Бег», 42"}},
                                   Json{{"variant_id", 18}, {"quantity", 1}, {"name", "Носки"}}}));
            await(store.writeRecent({Json{{"id", 1}, {"name", "Чайник"}}, Json{{"id", 2}, {"name", "Кружка"}}}));
        }
        QFile damaged(file);
        // ReadWrite is needed for reading and then shortening; WriteOnly would empty the file on
        // opening.
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        const QByteArray bytes = damaged.readAll();
        const qsizetype at = bytes.indexOf(cutAfter);
        QVERIFY2(at >= 0, bytes.constData());
        // Keeps everything up to and including the key and its "=", plus `keep` bytes of the
        // value. With 0 the file ends in a bare "shop_cart=".
        QVERIFY(damaged.resize(at + cutAfter.size() + keep));
        damaged.close();

        const QRegularExpression warning(QStringLiteral("stored list.*is damaged"));
        LocalStore store(file);
        // Has to be registered before the read that logs. Qt Test fails the test if the expected
        // warning never comes, so this checks for the message as well as silencing it.
        if (cartDamaged)
            QTest::ignoreMessage(QtWarningMsg, warning);
        const QList<Json> cart = await(store.readCart());
        QCOMPARE(cart.size(), cartDamaged ? 0 : 2);
        // With the cart cut, the recently viewed list is gone from the file as well, so its
        // warning is expected only when the cut ran through that list itself.
        if (!cartDamaged) {
            QTest::ignoreMessage(QtWarningMsg, warning);
            QVERIFY(await(store.readRecent()).isEmpty());
        }

        // Written again, the lists read back whole.
        await(store.writeCart({Json{{"variant_id", 3}}}));
        await(store.writeRecent({Json{{"id", 4}}}));
        QCOMPARE(dumped(await(LocalStore(file).readCart())), QByteArray(q("[{'variant_id':3}]")));
        QCOMPARE(dumped(await(LocalStore(file).readRecent())), QByteArray(q("[{'id':4}]")));
    }

    void defaultStoreUsesTheUserConfigDirectory()
    {
        const QString expectedFile = configHome.filePath(QStringLiteral("shop/shop.conf"));
        // Holds only while no earlier test uses a default-constructed store, since `configHome` is
        // shared by the whole run.
        QVERIFY(!QFile::exists(expectedFile));
        await(LocalStore().writeSearches({QStringLiteral("по умолчанию")}));
        QVERIFY(QFile::exists(expectedFile));
        // Reading through the explicit path proves that the default store wrote to this very file.
        QCOMPARE(await(LocalStore(expectedFile).readSearches()), QStringList{QStringLiteral("по умолчанию")});
        QCOMPARE(await(LocalStore().readSearches()), QStringList{QStringLiteral("по умолчанию")});
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(LocalStoreTest)
#include "local_store_test.moc"
