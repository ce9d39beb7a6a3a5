// The envelope readers: a single record, a list, and a page of a list.
#include "data/responses.h"
#include "models/catalog.h"
#include "models/paginated.h"

#include <QTest>

using namespace shop;

namespace {
// Malformed text makes the parser throw, so the rows hold valid JSON and differ just in its shape.
Json parsed(const QByteArray &text) { return Json::parse(text.toStdString()); }
QString dumped(const Json &json) { return QString::fromStdString(json.dump()); }
} // namespace

class ResponseModelTest : public QObject {
    Q_OBJECT

private slots:
    // The inner record is taken when "data" is an object. With a list or null there the body
    // itself is the record, and a body that is not an object is a format failure.
    void data_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("record"); // empty: a data-format failure
        QTest::newRow("wrapped") << QByteArray(R"({"data":{"id":1},"meta":{}})") << R"({"id":1})";
        QTest::newRow("bare") << QByteArray(R"({"id":1})") << R"({"id":1})";
        QTest::newRow("data is a list") << QByteArray(R"({"data":[1,2],"id":3})") << R"({"data":[1,2],"id":3})";
        QTest::newRow("data is null") << QByteArray(R"({"data":null,"id":3})") << R"({"data":null,"id":3})";
        QTest::newRow("a list") << QByteArray(R"([{"id":1}])") << "";
        QTest::newRow("a number") << QByteArray("1") << "";
        QTest::newRow("null") << QByteArray("null") << "";
    }
    void data()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, record);
        // Stays empty when the reader throws, which is how a row with an empty record expects a
        // failure. A record that was read dumps to at least "{}", so the two cannot be confused.
        QString got;
        try {
            got = dumped(_data(parsed(body)));
        } catch (const DataFormatError &) {
        }
        QCOMPARE(got, record);
    }

    // Elements that are not objects are skipped, and a "data" that is absent or not a list gives
    // an empty result. What throws is a body that is no object at all, even if it is a list of
    // proper records.
    void listOf_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("slugs");
        QTest::addColumn<bool>("failed");
        QTest::newRow("maps among other values") << QByteArray(R"({"data":[{"slug":"a"},5,null,[],{"slug":"b"}]})")
                                                 << QStringList{"a", "b"} << false;
        QTest::newRow("no data") << QByteArray("{}") << QStringList{} << false;
        QTest::newRow("data is an object") << QByteArray(R"({"data":{"slug":"a"}})") << QStringList{} << false;
        QTest::newRow("a bare list") << QByteArray(R"([{"slug":"a"}])") << QStringList{} << true;
        QTest::newRow("a text") << QByteArray(R"("a")") << QStringList{} << true;
    }
    void listOf()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, slugs);
        QFETCH(bool, failed);
        QStringList got;
        bool threw = false;
        try {
            for (const CategoryRef &c : _listOf(parsed(body), &CategoryRef::fromJson))
                got << c.slug;
        } catch (const DataFormatError &) {
            threw = true;
        }
        QCOMPARE(threw, failed);
        QCOMPARE(got, slugs);
    }

    // The counters are read leniently: "7" as text counts as 7, while null, "x" and "12.5" fall
    // back to the defaults 1, 1 and 0. Empty objects still count as items, so {"data":[{},{}]} has
    // two.
    void pages_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("items");
        QTest::addColumn<qint64>("currentPage");
        QTest::addColumn<qint64>("lastPage");
        QTest::addColumn<qint64>("total");
        QTest::newRow("empty list") << QByteArray(R"({"data":[]})") << 0 << qint64(1) << qint64(1) << qint64(0);
        QTest::newRow("full meta") << QByteArray(R"({"data":[{},{}],"meta":{"current_page":2,"last_page":"7","total":130}})")
                                   << 2 << qint64(2) << qint64(7) << qint64(130);
        QTest::newRow("meta of wrong types")
            << QByteArray(R"({"data":{},"meta":{"current_page":null,"last_page":"x","total":"12.5"}})") << 0 << qint64(1)
            << qint64(1) << qint64(0);
        QTest::newRow("meta not an object") << QByteArray(R"({"data":[{}],"meta":[3]})") << 1 << qint64(1) << qint64(1) << qint64(0);
    }
    void pages()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, items);
        QFETCH(qint64, currentPage);
        QFETCH(qint64, lastPage);
        QFETCH(qint64, total);
        const auto page = Paginated<CategoryRef>::fromJson(parsed(json), &CategoryRef::fromJson);
        QCOMPARE(page.items.size(), items);
        QCOMPARE(page.currentPage, currentPage);
        QCOMPARE(page.lastPage, lastPage);
        QCOMPARE(page.total, total);
    }
};

// Runs with a plain core application: reading JSON needs no window system, so the test also works
// where there is no display.
QTEST_GUILESS_MAIN(ResponseModelTest)
#include "response_model_test.moc"
