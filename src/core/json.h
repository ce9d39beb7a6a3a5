#pragma once
// Lenient readers for the shop API's loosely typed JSON. None of them throws on
// a wrong type: each coerces what arrived or falls back to a default.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace shop {

using Json = nlohmann::ordered_json;

// The value under `key` of a JSON object, or null when `map` is not an object
// or has no such key. Never inserts.
const Json &field(const Json &map, std::string_view key);

std::int64_t _int(const Json &value, std::int64_t fallback = 0);
std::optional<std::int64_t> _intOrNull(const Json &value);
double _double(const Json &value);
std::optional<double> _doubleOrNull(const Json &value);
bool _bool(const Json &value, bool fallback = false);
std::optional<QString> _str(const Json &value);
// `_str`, with none read as the empty text (the "`_str` or \"\"" of the records).
QString _text(const Json &value);
// `_str` of a picture's address: kept only when it is an absolute http or
// https address with a host; a local file, data:, a relative path or any
// other scheme reads as none, and the view shows its emoji or fallback.
std::optional<QString> _webUrl(const Json &value);
std::optional<QDateTime> _date(const Json &value);
// A copy of an object, or an empty object for anything else.
Json _map(const Json &value);
QStringList _strings(const Json &value);

// Map elements of a list, each read with `fromJson`; other elements are
// skipped. At most `limit` are kept (the first ones): a reader's cap keeps an
// answer far beyond any real shop from filling the memory.
template <class F>
auto _list(const Json &value, F &&fromJson, qsizetype limit = std::numeric_limits<qsizetype>::max())
    -> QList<std::decay_t<decltype(fromJson(value))>>
{
    QList<std::decay_t<decltype(fromJson(value))>> out;
    if (!value.is_array())
        return out;
    out.reserve(std::min(qsizetype(value.size()), limit));
    for (const Json &element : value) {
        if (out.size() >= limit)
            break;
        if (element.is_object())
            out.push_back(fromJson(element));
    }
    return out;
}

// The text form of any value: a text as itself, a number in decimal, true and
// false as words, null as "null", lists and maps as compact JSON.
QString textOf(const Json &value);

// Optional helpers for writing records back.
inline Json orNull(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }
inline Json orNull(const std::optional<std::int64_t> &v) { return v ? Json(*v) : Json(nullptr); }
inline Json orNull(const std::optional<double> &v) { return v ? Json(*v) : Json(nullptr); }
inline std::string utf8(const QString &s) { return s.toStdString(); }
inline QString qstr(const std::string &s) { return QString::fromStdString(s); }

// Parsers behind the readers, exposed for the readers' tests.
std::optional<std::int64_t> parseIntText(const QString &text);
std::optional<double> parseRealText(const QString &text);

} // namespace shop
