#pragma once
// The search screen's text rules, kept out of QML so that unit tests reach
// them: what is searched for a typed text, when a text is long enough to be
// searched, and the sentences the results view shows.
#include <QString>
#include <cstdint>
#include <optional>

namespace shop::search {

// How long the field waits after the last keystroke before it searches.
inline constexpr int kPauseMs = 400;
// The shortest text that is searched, in characters.
inline constexpr int kMinQueryLength = 2;

// The text searched for what the field holds: without the white space around it.
QString queryOf(const QString &fieldText);
// Whether `query` is too short to search (the idle view shows instead).
// Characters are counted as the shopper sees them, so an emoji is one.
bool isIdle(const QString &query);
// The grey sentence over corrected results: `fixedFrom` is what was typed,
// `searched` the text the shop searched instead; `reason` "layout" means a
// wrong keyboard layout, anything else a typo. Empty when nothing was
// corrected.
QString correctionSentence(const std::optional<QString> &fixedFrom, const std::optional<QString> &reason,
                           const QString &searched);
// "1 товар", "3 товара", "12 товаров".
QString countLine(std::int64_t total);

} // namespace shop::search
