/*
 * Pure text functions without state: the query taken from the field, its minimum length and the
 * sentences over the results.
 */
#include "features/search/search_rules.h"

#include "core/plural.h"

namespace shop::search {

QString queryOf(const QString &fieldText) { return fieldText.trimmed(); }

// "я" counts 1 and stays idle, "чай" counts 3 and is searched; an emoji stored as a surrogate pair
// counts 1.
bool isIdle(const QString &query)
{
    // The second half of a surrogate pair is no character of its own.
    qsizetype characters = 0;
    for (const QChar c : query) {
        if (!c.isLowSurrogate())
            ++characters;
    }
    return characters < kMinQueryLength;
}

QString correctionSentence(const std::optional<QString> &fixedFrom, const std::optional<QString> &reason,
                           const QString &searched)
{
    if (!fixedFrom)
        return {};
    if (reason && *reason == QLatin1String("layout"))
        return QStringLiteral("Искали «%1» — похоже, не в той раскладке. Показываем «%2».").arg(*fixedFrom, searched);
    // Here %1 is the text searched, the reverse of the layout sentence above.
    return QStringLiteral("Показываем «%1» — похоже на опечатку в «%2».").arg(searched, *fixedFrom);
}

QString countLine(std::int64_t total)
{
    return plural(total, QStringLiteral("товар"), QStringLiteral("товара"), QStringLiteral("товаров"));
}

} // namespace shop::search
