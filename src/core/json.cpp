/*
 * Turns loosely typed JSON values into numbers, texts, dates and lists, with a default or none
 * where a value does not fit. `field` answers a missing key with a null, so its result can go
 * straight into a reader. The numeric readers look at the JSON type first and hand texts to
 * `parseIntText` or `parseRealText`, whose none becomes the default. `_str`, `_text`, `_webUrl`
 * and `_strings` all take their wording from `textOf`. The only shared state is one constant null.
 */
#include "json.h"
#include "url_policy.h"
#include <QLocale>
#include <QUrl>
#include <cmath>
#include <limits>

namespace shop {

namespace {
const Json &nullJson()
{
    // Static because `field` returns a reference, which must outlive the call.
    static const Json null;
    return null;
}

std::int64_t truncateReal(double d, std::int64_t fallback)
{
    if (!std::isfinite(d))
        return fallback;
    const double t = std::trunc(d);
    // The bound is 2^63, one above the largest int64, which a double cannot hold exactly. Casting
    // 2^63 itself would be undefined, hence >= and not >.
    if (t >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (t <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(t);
}
} // namespace

// The result points into `map` or at the shared null, so it must not outlive `map`; a temporary
// passed here leaves it dangling.
const Json &field(const Json &map, std::string_view key)
{
    if (!map.is_object())
        return nullJson();
    auto it = map.find(key);
    return it == map.end() ? nullJson() : *it;
}

std::optional<std::int64_t> parseIntText(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        negative = t.startsWith(u'-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty())
        return std::nullopt;
    // Checked by hand because the sign and prefix are already gone: a second one, as in "--5" or
    // "0x0x10", must not reach the conversion.
    for (QChar c : t) {
        const bool ok = base == 10 ? (c >= u'0' && c <= u'9')
                                   : ((c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f'));
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (negative) {
        // The negative side reaches one further, so "-9223372036854775808" still parses.
        if (magnitude > qulonglong(std::numeric_limits<std::int64_t>::max()) + 1)
            return std::nullopt;
        // Negated while unsigned, where wrapping is defined; 2^63 has no positive int64 to negate.
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > qulonglong(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseRealText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only the plain decimal and exponent forms; "1,5", "nan" and "inf" do not parse.
    for (QChar c : t) {
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-'))
            return std::nullopt;
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::int64_t _int(const Json &value, std::int64_t fallback)
{
    // Must come before the integer test, which is also true for unsigned values.
    if (value.is_number_unsigned()) {
        // The parser keeps every non-negative integer unsigned; going through a
        // double would round anything above 2^53.
        const std::uint64_t u = value.get<std::uint64_t>();
        constexpr auto max = std::numeric_limits<std::int64_t>::max();
        return u > std::uint64_t(max) ? max : static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    // A JSON number 12.7 reads as 12, but the text "12.7" is no integer and gives the fallback.
    if (value.is_number_float())
        return truncateReal(value.get<double>(), fallback);
    if (value.is_string())
        return parseIntText(qstr(value.get<std::string>())).value_or(fallback);
    return fallback;
}

// Only null gives none; an unreadable text such as "abc" gives 0.
std::optional<std::int64_t> _intOrNull(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    return _int(value);
}

double _double(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return parseRealText(qstr(value.get<std::string>())).value_or(0.0);
    return 0.0;
}

std::optional<double> _doubleOrNull(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    return _double(value);
}

bool _bool(const Json &value, bool fallback)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    // A text decides by itself: "TRUE" or "yes" reads as false even when the fallback is true.
    if (value.is_string()) {
        const std::string &s = value.get_ref<const std::string &>();
        return s == "1" || s == "true";
    }
    return fallback;
}

QString textOf(const Json &value)
{
    if (value.is_string())
        return qstr(value.get<std::string>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Keeps 5.0 as "5.0", distinct from the integer 5; below 1e15 the cast to qint64 is exact.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return qstr(value.dump());
}

std::optional<QString> _str(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    return textOf(value);
}

QString _text(const Json &value) { return _str(value).value_or(QString()); }

std::optional<QString> _webUrl(const Json &value)
{
    std::optional<QString> text = _str(value);
    if (!text || !isWebAddress(QUrl(*text)))
        return std::nullopt;
    return text;
}

// A text without an offset is taken as local time.
std::optional<QDateTime> _date(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const QString s = qstr(value.get<std::string>());
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

Json _map(const Json &value) { return value.is_object() ? value : Json::object(); }

// Keeps one text per element, so positions match the array; a null element becomes "null".
QStringList _strings(const Json &value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    for (const Json &e : value)
        out << textOf(e);
    return out;
}

} // namespace shop
