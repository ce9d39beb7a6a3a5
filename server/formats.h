#pragma once
// Small text rules the shop applies in many places: times, Russian dates and
// amounts, phone numbers and e-mail addresses.
#include <QDateTime>
#include <QString>
#include <optional>

namespace demo {

// Now, and a moment `seconds` ago, as ISO 8601 UTC texts ("2025-03-05T09:07:00Z").
QString nowIso();
QString isoAgo(qint64 seconds);
QDateTime parseIso(const QString &text);
// "5 марта 2025"
QString russianDate(const QDateTime &when);
// "1 234,50 ₽" with no-break spaces; whole amounts without the decimals.
QString rubles(double amount);
// A phone number as "+7 900 123-45-67", or none when it is not a Russian number.
std::optional<QString> normalizePhone(const QString &text);
bool looksLikeEmail(const QString &text);
// Lower case with "ё" read as "е": the form in which texts are compared.
QString folded(const QString &text);
// Money rounded to kopecks.
double kopecks(double amount);

} // namespace demo
