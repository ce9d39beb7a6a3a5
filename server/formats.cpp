/*
 * Turns times, amounts, phone numbers and texts into the forms the shop stores, shows or compares.
 * The functions keep no state between calls, apart from constant tables and a compiled pattern.
 * Input that can't be read gives an empty or invalid result, not an exception.
 */
#include "formats.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace demo {

QString nowIso() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

QString isoAgo(qint64 seconds) { return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate); }

QDateTime parseIso(const QString &text) { return QDateTime::fromString(text, Qt::ISODate); }

QString russianDate(const QDateTime &when)
{
    static const char *months[] = {"января", "февраля", "марта", "апреля", "мая", "июня",
                                   "июля", "августа", "сентября", "октября", "ноября", "декабря"};
    // The day is taken in the server's local zone: at UTC+3, 22:30Z on 5 March prints as 6 March.
    // An invalid date must leave before its month is used as an index.
    const QDate d = when.toLocalTime().date();
    if (!d.isValid())
        return {};
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QString::fromUtf8(months[d.month() - 1])).arg(d.year());
}

QString rubles(double amount)
{
    const bool negative = amount < 0;
    const qint64 cents = qint64(std::llround(std::fabs(amount) * 100));
    QString whole = QString::number(cents / 100);
    // Works from the right, so an insertion never moves a position still to come: 1234567 is split
    // at 4, then at 1.
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QChar(0x00A0));
    QString text = whole;
    if (cents % 100 != 0)
        text += QStringLiteral(",%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("−") : QString()) + text + QChar(0x00A0) + QStringLiteral("₽");
}

std::optional<QString> normalizePhone(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c.isDigit())
            digits += c;
        else if (!QStringLiteral(" +-()").contains(c))
            return std::nullopt;
    }
    // Drops the country or trunk digit: 8 900 123-45-67 becomes 9001234567, the same as +7 900
    // 123-45-67.
    if (digits.size() == 11 && (digits.startsWith(QLatin1Char('7')) || digits.startsWith(QLatin1Char('8'))))
        digits = digits.mid(1);
    if (digits.size() != 10)
        return std::nullopt;
    return QStringLiteral("+7 %1 %2-%3-%4").arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 2), digits.mid(8, 2));
}

bool looksLikeEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return text.size() <= 254 && pattern.match(text).hasMatch();
}

QString folded(const QString &text)
{
    QString out = text.toLower();
    // Runs after toLower(), so a capital Ё is caught too.
    out.replace(QChar(0x0451), QChar(0x0435));
    return out;
}

double kopecks(double amount) { return std::round(amount * 100.0) / 100.0; }

} // namespace demo
