/*
 * Cleans up what a shopper typed before it is matched against the catalogue. switchLayout works on
 * raw text and needs no vocabulary. correctTypos splits the text with searchWords, accepts a word
 * that knownPrefix finds, and otherwise scans the whole vocabulary, measuring candidates with
 * editDistance inside the limit from allowedDistance. Nothing here keeps state between calls
 * except a compiled separator pattern. Vocabulary keys have to be in the form searchWords
 * produces, since words are compared with them character by character.
 */
#include "search.h"

#include "formats.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace demo {

namespace {

// Keys of the Russian layout and the Latin ones in the same places.
const QString russianKeys = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбюё");
// Both strings hold 33 characters in the same key order, because switchLayout uses an index found
// in one to read the other.
const QString latinKeys = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`");

int allowedDistance(qsizetype length)
{
    if (length < 4)
        return 0;
    return length <= 5 ? 1 : 2;
}

} // namespace

QString switchLayout(const QString &text)
{
    const QString lower = text.toLower();
    bool latin = false;
    bool cyrillic = false;
    for (QChar c : lower) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            latin = true;
        else if (russianKeys.contains(c))
            cyrillic = true;
    }
    // Equal flags mean mixed alphabets or no letters at all; such text keeps its case, while
    // converted text comes out in lower case.
    if (latin == cyrillic)
        return text;
    QString out;
    out.reserve(lower.size());
    for (QChar c : lower) {
        // Punctuation keys are letters in the other layout, so "," becomes "б"; digits and spaces
        // are not found and pass through.
        const qsizetype at = latin ? latinKeys.indexOf(c) : russianKeys.indexOf(c);
        out += at < 0 ? c : (latin ? russianKeys[at] : latinKeys[at]);
    }
    return out;
}

int editDistance(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Cell d[i][j] is the distance between the first i characters of a and the first j of b; row
    // and column 0 stand for the empty beginning.
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap reaches two rows back: "ab" against "ba" costs d[0][0] + 1 = 1 instead of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

bool knownPrefix(const Vocabulary &vocabulary, const QString &word)
{
    if (vocabulary.contains(word))
        return true;
    for (auto it = vocabulary.constBegin(); it != vocabulary.constEnd(); ++it) {
        if (it.key().startsWith(word))
            return true;
    }
    return false;
}

std::optional<QString> correctTypos(const QString &text, const Vocabulary &vocabulary)
{
    QStringList words = searchWords(text);
    bool changed = false;
    for (QString &word : words) {
        if (knownPrefix(vocabulary, word))
            continue;
        const int allowed = allowedDistance(word.size());
        // One unknown word this short gives up the whole text, including corrections already made
        // to earlier words.
        if (allowed == 0)
            return std::nullopt;
        // The closest known word; a longer word also counts by its beginning, so
        // that "кофевар" with a typo still finds "кофеварка". Ties go to the word
        // more products use, then to the alphabet, so the answer is stable.
        QString best;
        // Starting one above the limit means a candidate beyond it can never win, and best stays
        // empty.
        int bestDistance = allowed + 1;
        int bestUses = 0;
        for (auto it = vocabulary.constBegin(); it != vocabulary.constEnd(); ++it) {
            const QString &candidate = it.key();
            if (candidate.size() < 3 || std::abs(int(candidate.size()) - int(word.size())) > allowed + 4)
                continue;
            int distance = editDistance(word, candidate);
            // "кофивар" is 3 edits from "кофеварка", over its limit of 2, but 1 edit from the
            // beginning "кофевар".
            if (candidate.size() > word.size())
                distance = std::min(distance, editDistance(word, candidate.left(word.size())));
            if (distance < bestDistance || (distance == bestDistance && (it.value() > bestUses || (it.value() == bestUses && candidate < best)))) {
                best = candidate;
                bestDistance = distance;
                bestUses = it.value();
            }
        }
        if (best.isEmpty())
            return std::nullopt;
        word = best;
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    return words.join(QLatin1Char(' '));
}

QStringList searchWords(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return folded(text).split(separators, Qt::SkipEmptyParts);
}

} // namespace demo
