// Money, plural forms and page metrics: the small formatting rules every
// screen shares.
#include "core/layout_metrics.h"
#include "core/money.h"
#include "core/plural.h"
#include "core/seen_time.h"

#include <QTest>
#include <limits>

using namespace shop;

namespace {
// Writes expectations readably: "_" stands for the no-break space and "~" for
// the minus sign, so that a hyphen or a plain space in a result shows up as a
// mismatch.
QString marked(const char *text)
{
    // The source text is UTF-8 with Cyrillic letters and the rouble sign, so it is decoded before
    // the two marks are swapped. An expectation can therefore not contain a literal "_" or "~".
    QString s = QString::fromUtf8(text);
    s.replace(u'_', QChar(0x00A0));
    s.replace(u'~', QChar(0x2212));
    return s;
}
} // namespace

class FormattingTest : public QObject {
    Q_OBJECT
private slots:
    void lastSeenByCalendarDay_data()
    {
        QTest::addColumn<QDateTime>("seen");
        QTest::addColumn<QString>("expected");
        // This day must stay the same as the fixed "now" passed in the test below, 12 March 2024
        // at 15:00.
        const QDate today(2024, 3, 12);
        QTest::newRow("today") << QDateTime(today, QTime(14, 5)) << QStringLiteral("сегодня в 14:05");
        QTest::newRow("just after midnight") << QDateTime(today, QTime(0, 1)) << QStringLiteral("сегодня в 0:01");
        // Barely 15 hours before "now", yet it is "yesterday": calendar days decide, not elapsed
        // time.
        QTest::newRow("yesterday late") << QDateTime(today.addDays(-1), QTime(23, 59)) << QStringLiteral("вчера в 23:59");
        QTest::newRow("this year") << QDateTime(QDate(2024, 1, 3), QTime(8, 0)) << QStringLiteral("3 января в 8:00");
        // The year is shown because it is not the current one, although the date is less than
        // three months back.
        QTest::newRow("last year") << QDateTime(QDate(2023, 12, 31), QTime(9, 30)) << QStringLiteral("31 декабря 2023 в 9:30");
        // A default-constructed QDateTime is invalid and gives an empty text, not a placeholder.
        QTest::newRow("never") << QDateTime() << QString();
    }
    void lastSeenByCalendarDay()
    {
        QFETCH(QDateTime, seen);
        QFETCH(QString, expected);
        QCOMPARE(lastSeenText(seen, QDateTime(QDate(2024, 3, 12), QTime(15, 0))), expected);
    }
    void moneyNumber_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << marked("0");
        // Negative zero equals zero, so it must not be written with a minus.
        QTest::newRow("negative zero") << -0.0 << marked("0");
        QTest::newRow("three digits") << 990.0 << marked("990");
        QTest::newRow("four digits") << 1234.0 << marked("1_234");
        QTest::newRow("six digits") << 123456.0 << marked("123_456");
        QTest::newRow("seven digits") << 1000000.0 << marked("1_000_000");
        QTest::newRow("whole real shows no decimals") << 12990.0 << marked("12_990");
        QTest::newRow("one decimal padded") << 1234.5 << marked("1_234,50");
        QTest::newRow("half") << 0.5 << marked("0,50");
        QTest::newRow("negative half") << -0.5 << marked("~0,50");
        QTest::newRow("negative thousands") << -1500.0 << marked("~1_500");
        QTest::newRow("negative with decimals") << -1234567.89 << marked("~1_234_567,89");
        // Rounding has to come before grouping: 999.999 becomes 1000.00, which gains a digit and a
        // separator. The decimals stay because the amount itself is not whole.
        QTest::newRow("rounds into the integer part") << 999.999 << marked("1_000,00");
        // 0.125 is exact in binary, so it is a true tie and goes up. The nearest double to 2.675
        // in the next row is slightly less than that, so it correctly gives 2,67.
        QTest::newRow("exact tie rounds up") << 0.125 << marked("0,13");
        QTest::newRow("binary value below the tie rounds down") << 2.675 << marked("2,67");
        QTest::newRow("tiny fraction") << 0.001 << marked("0,00");
        // This is beyond the range of a 64-bit integer, about 9.2e18, so the digits cannot be
        // produced by casting the amount to one.
        QTest::newRow("huge whole") << 1e20 << marked("100_000_000_000_000_000_000");
        // Values that are not finite read as "0", so no screen shows "nan" or "inf".
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << marked("0");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << marked("0");
    }
    void moneyNumber()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(Money::number(amount), expected);
    }

    void moneyFormat_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("small") << 990.0 << marked("990_₽");
        QTest::newRow("grouped") << 12990.0 << marked("12_990_₽");
        QTest::newRow("with kopecks") << 49.9 << marked("49,90_₽");
        QTest::newRow("negative") << -300.0 << marked("~300_₽");
    }
    void moneyFormat()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(Money::format(amount), expected);
    }

    void pluralForms_data()
    {
        // The last digit picks the form, as in 1, 21 and 101, except that 11 to 14 take the third
        // form, and so do 111 and 112. Negative counts take the third form too: −21 does not
        // follow 21.
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        const struct {
            qint64 count;
            const char *form;
        } rows[] = {
            {0, "товаров"},   {1, "товар"},     {2, "товара"},    {3, "товара"},    {4, "товара"},
            {5, "товаров"},   {11, "товаров"},  {12, "товаров"},  {14, "товаров"},  {19, "товаров"},
            {21, "товар"},    {22, "товара"},   {25, "товаров"},  {101, "товар"},   {111, "товаров"},
            {112, "товаров"}, {1004, "товара"}, {-1, "товаров"},  {-21, "товаров"},
        };
        // The number and the word are joined by a plain space, unlike money, where the space is a
        // no-break one.
        for (const auto &row : rows)
            QTest::addRow("%lld", row.count) << row.count << QString::number(row.count) + u' ' + QString::fromUtf8(row.form);
    }
    void pluralForms()
    {
        QFETCH(qint64, count);
        QFETCH(QString, expected);
        QCOMPARE(plural(count, QStringLiteral("товар"), QStringLiteral("товара"), QStringLiteral("товаров")), expected);
    }

    void layoutMetrics_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("inset");
        // The inset steps from 16 to 24 at 600 and to 32 at 900; each boundary belongs to the
        // wider class. From there a centred column 1120 wide can take over: (1184 − 1120) / 2 is
        // still 32, (1200 − 1120) / 2 gives 40 and (1400 − 1120) / 2 gives 140.
        QTest::newRow("phone") << 400.0 << false << false << 16.0;
        QTest::newRow("just below tablet") << 599.5 << false << false << 16.0;
        QTest::newRow("tablet starts") << 600.0 << true << false << 24.0;
        QTest::newRow("tablet") << 700.0 << true << false << 24.0;
        QTest::newRow("just below wide") << 899.0 << true << false << 24.0;
        QTest::newRow("wide starts") << 900.0 << true << true << 32.0;
        QTest::newRow("wide") << 1000.0 << true << true << 32.0;
        QTest::newRow("margin still wins") << 1184.0 << true << true << 32.0;
        QTest::newRow("content column takes over") << 1200.0 << true << true << 40.0;
        QTest::newRow("very wide") << 1400.0 << true << true << 140.0;
    }
    void layoutMetrics()
    {
        QFETCH(double, width);
        QFETCH(bool, tablet);
        QFETCH(bool, wide);
        QFETCH(double, inset);
        QCOMPARE(LayoutMetrics::isTablet(width), tablet);
        QCOMPARE(LayoutMetrics::isWide(width), wide);
        QCOMPARE(LayoutMetrics::inset(width), inset);
    }
};

QTEST_GUILESS_MAIN(FormattingTest)
#include "formatting_test.moc"
