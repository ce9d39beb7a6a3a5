// The lenient readers that every record is built from: what each one makes of
// every kind of JSON value the server may send.
#include "core/json.h"

#include <QTest>
#include <limits>

using namespace shop;

namespace {
// JSON written with single quotes, to keep the tables readable.
QByteArray q(const char *text) { return QByteArray(text).replace('\'', '"'); }

// Goes through the real parser, so that a test value has the type a server reply would give it: 12
// is an integer and 12.0 a real.
Json parsed(const QByteArray &text) { return Json::parse(text.toStdString()); }

// Optional results as QVariant, with none as the invalid QVariant, so that
// "none" and "0" are told apart by QCOMPARE.
template <class T>
QVariant opt(const std::optional<T> &value)
{
    // An absent value must become an invalid QVariant and not a default one, or a reader that
    // returned 0 would pass where none was expected.
    if (!value)
        return {};
    // std::int64_t may be long where qint64 is long long. The cast gives the QVariant the same
    // type as the expected values in the tables.
    if constexpr (std::is_same_v<T, std::int64_t>)
        return QVariant::fromValue(qint64(*value));
    else
        return QVariant::fromValue(*value);
}

const QVariant none;
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
} // namespace

// Each reader has a table of JSON texts covering the kinds of value it may meet, and a test that
// parses the text, calls the reader and compares. Most tables go from values the reader
// understands to those it must turn down without failing. What a refusal yields differs by reader:
// a fallback, zero, none, or an empty list or map. Where there is a fallback, the rows choose one
// that differs from the value a mistaken reading would be likely to give.
class JsonReadersTest : public QObject {
    Q_OBJECT
private slots:
    // A key that holds null and a key that is absent give the same result, so callers cannot tell
    // them apart through this lookup.
    void fieldLookup_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("present key") << QByteArray(q("{'a': {'b': 1}}")) << QByteArray(q("{'b':1}"));
        QTest::newRow("key holding null") << QByteArray(q("{'a': null}")) << QByteArray("null");
        QTest::newRow("absent key") << QByteArray(q("{'b': 1}")) << QByteArray("null");
        // Lists are not searched: the map inside has the key, yet the result is null.
        QTest::newRow("list") << QByteArray(q("[{'a': 1}]")) << QByteArray("null");
        QTest::newRow("text") << QByteArray(q("'a'")) << QByteArray("null");
        QTest::newRow("null") << QByteArray("null") << QByteArray("null");
    }
    void fieldLookup()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);
        const Json value = parsed(json);
        // The copy is compared after the lookup, so a lookup that inserted the missing key into
        // the record would be caught.
        const Json before = value;
        QCOMPARE(QByteArray::fromStdString(field(value, "a").dump()), expected);
        QVERIFY(value == before);
    }

    // The fallback is mostly -1 so that a refused value is not mistaken for a parsed 0.
    void intReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("fallback");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("42") << -1LL << 42LL;
        QTest::newRow("negative integer") << QByteArray("-7") << -1LL << -7LL;
        // 2^53 + 1 is the first whole number a double cannot hold; a detour through double would
        // give 9007199254740992.
        QTest::newRow("integer above 2^53 kept exactly") << QByteArray("9007199254740993") << -1LL << 9007199254740993LL;
        // This is 2^64 - 1, which fits only an unsigned 64-bit integer. A plain cast to signed
        // would turn it into -1, the very fallback of this row, so the maximum is what shows that
        // it saturates.
        QTest::newRow("integer beyond 64 bits saturates") << QByteArray("18446744073709551615") << -1LL << int64Max;
        QTest::newRow("real truncated") << QByteArray("4.9") << -1LL << 4LL;
        QTest::newRow("negative real towards zero") << QByteArray("-2.9") << -1LL << -2LL;
        // Converting a real this large straight to an integer is undefined in C++, so the range
        // has to be checked before the cast.
        QTest::newRow("huge real saturates") << QByteArray("1e300") << -1LL << int64Max;
        QTest::newRow("text") << QByteArray(q("'42'")) << -1LL << 42LL;
        QTest::newRow("text with spaces around") << QByteArray(q("' 42 '")) << -1LL << 42LL;
        QTest::newRow("text with plus") << QByteArray(q("'+5'")) << -1LL << 5LL;
        QTest::newRow("negative text") << QByteArray(q("'-12'")) << -1LL << -12LL;
        // The 0x prefix is understood in text: 0x1F is 16 + 15 = 31.
        QTest::newRow("hexadecimal text") << QByteArray(q("'0x1F'")) << -1LL << 31LL;
        // Text must be a whole integer from end to end. Unlike the real 4.9, which is cut to 4,
        // the text '4.2' is refused, as is '12a' below.
        QTest::newRow("decimal text") << QByteArray(q("'4.2'")) << -1LL << -1LL;
        QTest::newRow("text with trailing letter") << QByteArray(q("'12a'")) << -1LL << -1LL;
        QTest::newRow("sign alone") << QByteArray(q("'-'")) << -1LL << -1LL;
        // A fallback of 7 shows that the caller's value is returned here and not a built-in -1 or
        // 0.
        QTest::newRow("empty text") << QByteArray(q("''")) << 7LL << 7LL;
        // Too large a number behaves differently as text: it takes the fallback, while a JSON
        // number saturates.
        QTest::newRow("text beyond 64 bits") << QByteArray(q("'99999999999999999999'")) << -1LL << -1LL;
        // A boolean is not read as 1 or 0; it takes the fallback like a list or a map.
        QTest::newRow("true") << QByteArray("true") << -1LL << -1LL;
        QTest::newRow("null") << QByteArray("null") << 3LL << 3LL;
        QTest::newRow("list") << QByteArray("[1]") << -1LL << -1LL;
        QTest::newRow("map") << QByteArray(q("{'a': 1}")) << -1LL << -1LL;
    }
    void intReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, fallback);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(_int(parsed(json), fallback)), expected);
    }

    // Text that does not parse is read without a fallback argument, which pins the default.
    void intReaderDefaultFallbackIsZero() { QCOMPARE(qint64(_int(parsed(q("'x'")))), 0LL); }

    // In this table only null gives none. A value that is present but unreadable gives 0, so a
    // result of 0 does not prove that the server sent a zero.
    void intOrNull_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("null") << QByteArray("null") << none;
        QTest::newRow("integer") << QByteArray("5") << QVariant(qint64(5));
        QTest::newRow("text that parses") << QByteArray(q("'-5'")) << QVariant(qint64(-5));
        QTest::newRow("text that does not parse gives 0") << QByteArray(q("'abc'")) << QVariant(qint64(0));
        QTest::newRow("real") << QByteArray("3.7") << QVariant(qint64(3));
        QTest::newRow("boolean gives 0") << QByteArray("true") << QVariant(qint64(0));
    }
    void intOrNull()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, expected);
        QCOMPARE(opt(_intOrNull(parsed(json))), expected);
    }

    // There is no fallback argument here: whatever cannot be read becomes 0.
    void doubleReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << QByteArray("7") << 7.0;
        QTest::newRow("real") << QByteArray("2.5") << 2.5;
        QTest::newRow("text") << QByteArray(q("'1.5'")) << 1.5;
        QTest::newRow("negative text") << QByteArray(q("'-2'")) << -2.0;
        QTest::newRow("exponent text") << QByteArray(q("'1e3'")) << 1000.0;
        QTest::newRow("text with spaces around") << QByteArray(q("' 3.25 '")) << 3.25;
        // The decimal separator is the point, whatever the user's language. The whole text is
        // refused, so '1,5' gives 0 and not 1.
        QTest::newRow("decimal comma") << QByteArray(q("'1,5'")) << 0.0;
        QTest::newRow("words") << QByteArray(q("'abc'")) << 0.0;
        QTest::newRow("empty text") << QByteArray(q("''")) << 0.0;
        // 'NaN' is a spelling that number parsers may accept; it must give 0 so that it does not
        // spread into later sums and comparisons.
        QTest::newRow("not a number text") << QByteArray(q("'NaN'")) << 0.0;
        // 1e400 exceeds the largest double, about 1.8e308, and would otherwise come out as
        // infinity.
        QTest::newRow("overflowing text") << QByteArray(q("'1e400'")) << 0.0;
        QTest::newRow("boolean") << QByteArray("true") << 0.0;
        QTest::newRow("null") << QByteArray("null") << 0.0;
        QTest::newRow("list") << QByteArray("[2]") << 0.0;
    }
    void doubleReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, expected);
        QCOMPARE(_double(parsed(json)), expected);
    }

    // As with the integer reader, null alone gives none here; unreadable text and a map give 0.
    void doubleOrNull_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("null") << QByteArray("null") << none;
        QTest::newRow("integer") << QByteArray("4") << QVariant(4.0);
        QTest::newRow("text that does not parse gives 0") << QByteArray(q("'x'")) << QVariant(0.0);
        QTest::newRow("map gives 0") << QByteArray("{}") << QVariant(0.0);
    }
    void doubleOrNull()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, expected);
        QCOMPARE(opt(_doubleOrNull(parsed(json))), expected);
    }

    // Numbers and texts decide the result themselves, and only null, lists and maps take the
    // fallback. The fallback in each row is therefore set against the expected value wherever it
    // must be ignored.
    void boolReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QByteArray("true") << false << true;
        QTest::newRow("false with fallback true") << QByteArray("false") << true << false;
        QTest::newRow("one") << QByteArray("1") << false << true;
        QTest::newRow("zero with fallback true") << QByteArray("0") << true << false;
        QTest::newRow("real zero") << QByteArray("0.0") << true << false;
        // A number is true when it is not zero, so negative numbers and fractions count as true;
        // cutting 0.5 to an integer first would make it false.
        QTest::newRow("negative number") << QByteArray("-3") << false << true;
        QTest::newRow("fraction") << QByteArray("0.5") << false << true;
        QTest::newRow("text one") << QByteArray(q("'1'")) << false << true;
        QTest::newRow("text true") << QByteArray(q("'true'")) << false << true;
        // The match is exact and case-sensitive: '1' and 'true' are true, while 'True' and 'yes'
        // are false even with a fallback of true.
        QTest::newRow("capitalised text") << QByteArray(q("'True'")) << true << false;
        QTest::newRow("text yes") << QByteArray(q("'yes'")) << true << false;
        QTest::newRow("text zero") << QByteArray(q("'0'")) << true << false;
        // Empty text is still text, so it means false and does not count as a missing value.
        QTest::newRow("empty text ignores fallback") << QByteArray(q("''")) << true << false;
        QTest::newRow("null takes fallback true") << QByteArray("null") << true << true;
        QTest::newRow("null takes fallback false") << QByteArray("null") << false << false;
        QTest::newRow("list takes fallback") << QByteArray("[1]") << true << true;
        QTest::newRow("map takes fallback") << QByteArray(q("{'a': true}")) << true << true;
    }
    void boolReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QCOMPARE(_bool(parsed(json), fallback), expected);
    }

    // Numbers and booleans are accepted in their JSON spelling, which lets an id arrive either as
    // 12 or as '12'.
    void strReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("null") << QByteArray("null") << none;
        QTest::newRow("text") << QByteArray(q("'Кроссовки'")) << QVariant(QStringLiteral("Кроссовки"));
        // Empty text is a value, not none: the expected QVariant is valid and holds an empty
        // string.
        QTest::newRow("empty text") << QByteArray(q("''")) << QVariant(QString(""));
        QTest::newRow("zero") << QByteArray("0") << QVariant(QStringLiteral("0"));
        QTest::newRow("integer") << QByteArray("12") << QVariant(QStringLiteral("12"));
        QTest::newRow("negative integer") << QByteArray("-3") << QVariant(QStringLiteral("-3"));
        QTest::newRow("real") << QByteArray("1.5") << QVariant(QStringLiteral("1.5"));
        // The real keeps its '.0', so 12 and 12.0 give different texts; code that compares ids as
        // text has to allow for that.
        QTest::newRow("whole real keeps its point") << QByteArray("12.0") << QVariant(QStringLiteral("12.0"));
        QTest::newRow("true") << QByteArray("true") << QVariant(QStringLiteral("true"));
        QTest::newRow("false") << QByteArray("false") << QVariant(QStringLiteral("false"));
    }
    void strReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, expected);
        const Json value = parsed(json);
        QCOMPARE(opt(_str(value)), expected);
        // The second reader gives a plain QString, where none becomes an empty string. QString
        // compares null and empty as equal, so this check does not tell the two apart.
        QCOMPARE(_text(value), expected.isValid() ? expected.toString() : QString());
    }

    // Two QDateTime values are equal when they mean the same instant, whatever their zones. The
    // timeSpec column is there to check separately that the zone was read as it was written.
    void dateReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<int>("timeSpec");
        const QDate day(2024, 3, 5);
        QTest::newRow("utc") << QByteArray(q("'2024-03-05T10:20:30Z'"))
                             << QDateTime(day, QTime(10, 20, 30), Qt::UTC) << int(Qt::UTC);
        QTest::newRow("utc with milliseconds") << QByteArray(q("'2024-03-05T10:20:30.250Z'"))
                                               << QDateTime(day, QTime(10, 20, 30, 250), Qt::UTC) << int(Qt::UTC);
        // 10:20:30 at +03:00 is 07:20:30 UTC. The comparison passes on the instant, while the time
        // spec shows that the offset was kept and not converted away.
        QTest::newRow("offset") << QByteArray(q("'2024-03-05T10:20:30+03:00'"))
                                << QDateTime(day, QTime(7, 20, 30), Qt::UTC) << int(Qt::OffsetFromUTC);
        // Without a zone the time is local to the machine running the test; the expected value is
        // built the same way, so the row holds in any zone.
        QTest::newRow("no zone is local") << QByteArray(q("'2024-03-05T10:20:30'"))
                                          << QDateTime(day, QTime(10, 20, 30), Qt::LocalTime) << int(Qt::LocalTime);
        QTest::newRow("space separator") << QByteArray(q("'2024-03-05 10:20:30'"))
                                         << QDateTime(day, QTime(10, 20, 30), Qt::LocalTime) << int(Qt::LocalTime);
        // A date alone means the start of that day in local time, not in UTC.
        QTest::newRow("date only") << QByteArray(q("'2024-03-05'")) << QDateTime(day, QTime(0, 0), Qt::LocalTime)
                                   << int(Qt::LocalTime);
        // From here on nothing can be read. An invalid QDateTime marks that, and the -1 is a
        // filler that the test never compares.
        QTest::newRow("day.month.year") << QByteArray(q("'05.03.2024'")) << QDateTime() << -1;
        QTest::newRow("words") << QByteArray(q("'вчера'")) << QDateTime() << -1;
        // The form is right but February has no 30th; the date must be refused, not carried over
        // into March.
        QTest::newRow("impossible date") << QByteArray(q("'2024-02-30T10:00:00Z'")) << QDateTime() << -1;
        QTest::newRow("empty text") << QByteArray(q("''")) << QDateTime() << -1;
        // A number is not taken as a timestamp: only text can give a date.
        QTest::newRow("number") << QByteArray("1709634030") << QDateTime() << -1;
        QTest::newRow("null") << QByteArray("null") << QDateTime() << -1;
    }
    void dateReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, expected);
        QFETCH(int, timeSpec);
        const std::optional<QDateTime> read = _date(parsed(json));
        // Presence is settled first: a mismatch ends the test here, so the return below is reached
        // only when none was expected.
        QCOMPARE(read.has_value(), expected.isValid());
        if (!read)
            return;
        QCOMPARE(*read, expected);
        QCOMPARE(int(read->timeSpec()), timeSpec);
    }

    void listReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("maps in order") << QByteArray(q("[{'id': 3}, {'id': 1}]")) << QStringList{"3", "1"};
        // Elements that are not maps are left out without leaving gaps, and the nested list is not
        // opened, so the id 9 does not appear.
        QTest::newRow("other elements skipped")
            << QByteArray(q("[{'id': 1}, 5, null, 'x', [{'id': 9}], {'id': 2}]")) << QStringList{"1", "2"};
        QTest::newRow("empty list") << QByteArray("[]") << QStringList{};
        QTest::newRow("map is not a list") << QByteArray(q("{'id': 1}")) << QStringList{};
        QTest::newRow("null") << QByteArray("null") << QStringList{};
        // The escaped quotes make this one JSON string whose content looks like a list. It stays
        // text, because strings are not parsed a second time.
        QTest::newRow("text") << QByteArray(q("'[{\\'id\\': 1}]'")) << QStringList{};
    }
    void listReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, ids);
        // The function passed in turns one map into one result. It is built from the other
        // readers, as a record would be, and the ids come out as text although they are numbers in
        // the JSON.
        const QList<QString> read = _list(parsed(json), [](const Json &m) { return _text(field(m, "id")); });
        QCOMPARE(QStringList(read), ids);
    }

    void mapReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");
        // 'b' stays ahead of 'a': keys keep the order in which they were written and are not
        // sorted, which matters here because the test compares dumped text.
        QTest::newRow("map copied") << QByteArray(q("{'b': 1, 'a': [2]}")) << QByteArray(q("{'b':1,'a':[2]}"));
        QTest::newRow("empty map") << QByteArray("{}") << QByteArray("{}");
        // A value that is not a map gives an empty map rather than null, so callers can look up
        // fields in the result without testing it first.
        QTest::newRow("list") << QByteArray(q("[{'a': 1}]")) << QByteArray("{}");
        QTest::newRow("text") << QByteArray(q("'{}'")) << QByteArray("{}");
        QTest::newRow("null") << QByteArray("null") << QByteArray("{}");
    }
    void mapReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);
        const Json read = _map(parsed(json));
        // Checked apart from the text so that a result of the wrong type is reported as such.
        QVERIFY(read.is_object());
        QCOMPARE(QByteArray::fromStdString(read.dump()), expected);
    }

    void stringsReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("expected");
        // The empty text is kept, so positions in the result match those in the list.
        QTest::newRow("texts") << QByteArray(q("['S', 'M', '']")) << QStringList{"S", "M", ""};
        // Nothing is skipped here, unlike in the list of maps: each element is written as text.
        // Null becomes the word "null", and nested lists and maps become compact JSON without
        // spaces.
        QTest::newRow("mixed elements in text form")
            << QByteArray(q("['a', 1, true, null, 1.5, [1], {'k': 2}]"))
            << QStringList{"a", "1", "true", "null", "1.5", "[1]", q("{'k':2}")};
        // A map's values are not collected, and a single text is not wrapped into a list of one;
        // both give an empty list.
        QTest::newRow("map") << QByteArray(q("{'a': 'b'}")) << QStringList{};
        QTest::newRow("text") << QByteArray(q("'abc'")) << QStringList{};
        QTest::newRow("null") << QByteArray("null") << QStringList{};
    }
    void stringsReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, expected);
        QCOMPARE(_strings(parsed(json)), expected);
    }
};

// Parsing and dates need no GUI, so these tests can run where there is no display.
QTEST_GUILESS_MAIN(JsonReadersTest)
#include "json_readers_test.moc"
