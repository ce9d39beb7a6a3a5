#pragma once
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace shop {

// A navigation target as the screens write it: a path, optionally followed by
// "?" and a query. A "#fragment" is ignored.
class Location {
public:
    static Location parse(const QString &text);

    const QString &text() const { return m_text; }   // as given
    const QString &path() const { return m_path; }   // still percent-encoded
    const QString &query() const { return m_query; } // without "?"

    // The decoded value of a query parameter; when a key repeats, the last one
    // wins. None when the key is absent.
    std::optional<QString> queryParameter(const QString &key) const;

    // The path split at "/" after the leading slash, each segment decoded.
    // "/" gives no segments; "/a/" gives "a" and an empty segment.
    std::vector<QString> segments() const;

private:
    QString m_text;
    QString m_path;
    QString m_query;
    std::vector<std::pair<QString, QString>> m_params; // decoded, in order
};

// Percent-decodes one query component; "+" stands for a space, as in form
// encoding.
QString decodeQueryComponent(const QString &text);

// Percent-decodes one path segment ("+" stays a plus).
QString decodePathSegment(const QString &text);

} // namespace shop
