#pragma once
#include <QDateTime>
#include <QString>

namespace shop {

// When data was last seen, as the offline banner says it, by the calendar
// day of `now`: "сегодня в 14:05", "вчера в 9:30", "12 марта в 14:05", and
// with the year when it is not this one: "3 января 2023 в 8:00".
QString lastSeenText(const QDateTime &seen, const QDateTime &now);

} // namespace shop
