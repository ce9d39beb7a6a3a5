#pragma once
// Corrections of a typed search text: the wrong keyboard layout (Latin keys
// pressed for Russian letters, and back) and small typos against the words
// the catalogue knows.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace demo {

// The same keys read in the other layout: "xfqybr" gives "чайник", "ыза" gives "spf".
// Texts that hold letters of both alphabets are left as they are.
QString switchLayout(const QString &text);

// Edit distance counting a swap of two neighbours as one edit.
int editDistance(const QString &a, const QString &b);

// The words of the catalogue with how many products use each.
using Vocabulary = QHash<QString, int>;

// True when some known word starts with `word`.
bool knownPrefix(const Vocabulary &vocabulary, const QString &word);

// The text with every unknown word replaced by the closest known word within
// the allowed distance (1 for words of 4–5 letters, 2 for longer; shorter words
// are never changed). None when nothing could be corrected.
std::optional<QString> correctTypos(const QString &text, const Vocabulary &vocabulary);

// Lower-case words of a text, "ё" read as "е".
QStringList searchWords(const QString &text);

} // namespace demo
