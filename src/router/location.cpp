/*
 * Splits navigation text into path, query and decoded parameters. parse() cuts at the raw
 * delimiters first and decodes the pieces afterwards, so an escaped "%26" or "%2F" ends up inside
 * a value or segment instead of splitting it. queryParameter() reads the pairs parse() stored,
 * while segments() splits the still encoded path anew on every call.
 */
#include "location.h"

#include <QUrl>

namespace shop {

QString decodeQueryComponent(const QString &text)
{
    QString spaced = text;
    // Done before percent-decoding, so an escaped plus survives: "a+b%2Bc" becomes "a b+c".
    spaced.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(spaced.toUtf8());
}

QString decodePathSegment(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

Location Location::parse(const QString &text)
{
    Location loc;
    loc.m_text = text;
    QString rest = text;
    // The fragment goes first, so a "?" behind the "#" cannot start a query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    if (question >= 0) {
        loc.m_path = rest.left(question);
        loc.m_query = rest.mid(question + 1);
    } else {
        loc.m_path = rest;
    }
    for (const QString &pair : loc.m_query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = decodeQueryComponent(eq >= 0 ? pair.left(eq) : pair);
        // Only the first "=" separates: "a=b=c" gives "b=c". A bare "a" is stored with a null
        // string, so queryParameter() still finds the key.
        const QString value = eq >= 0 ? decodeQueryComponent(pair.mid(eq + 1)) : QString();
        loc.m_params.emplace_back(key, value);
    }
    return loc;
}

std::optional<QString> Location::queryParameter(const QString &key) const
{
    for (auto it = m_params.rbegin(); it != m_params.rend(); ++it) {
        if (it->first == key)
            return it->second;
    }
    return std::nullopt;
}

std::vector<QString> Location::segments() const
{
    std::vector<QString> out;
    if (!m_path.startsWith(QLatin1Char('/')) || m_path == QLatin1String("/"))
        return out;
    const QStringList parts = m_path.mid(1).split(QLatin1Char('/'));
    out.reserve(parts.size());
    for (const QString &part : parts)
        out.push_back(decodePathSegment(part));
    return out;
}

} // namespace shop
