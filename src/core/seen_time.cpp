/*
 * Builds the Russian "day в time" text from two moments, choosing the day's wording by calendar
 * distance; an invalid moment gives a null string.
 */
#include "core/seen_time.h"

namespace shop {

QString lastSeenText(const QDateTime &seen, const QDateTime &now)
{
    static const char *const months[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                         "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    if (!seen.isValid())
        return QString();
    const QDate day = seen.date();
    const QString time = seen.time().toString(QStringLiteral("H:mm"));
    // Counts midnights crossed, not hours: 23:59 seen at 00:01 is already 1, "вчера". A date after
    // now gives a negative count and falls through to the dated forms.
    const qint64 daysAgo = day.daysTo(now.date());
    QString when;
    if (daysAgo == 0)
        when = QStringLiteral("сегодня");
    else if (daysAgo == 1)
        when = QStringLiteral("вчера");
    else if (day.year() == now.date().year())
        when = QStringLiteral("%1 %2").arg(day.day()).arg(QString::fromUtf8(months[day.month() - 1]));
    else
        when = QStringLiteral("%1 %2 %3").arg(day.day()).arg(QString::fromUtf8(months[day.month() - 1])).arg(day.year());
    return when + QStringLiteral(" в ") + time;
}

} // namespace shop
