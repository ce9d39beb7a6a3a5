/*
 * Reads values out of requests and builds the answers to them. A handler takes the body as one
 * JSON object, pulls fields through tolerant readers and collects complaints in a Validation.
 * Failures leave as a thrown HttpError carrying a finished JSON body, so no code after fail(),
 * notFound() or a failing check() runs.
 */
#include "http.h"

#include <cmath>

namespace demo {

std::optional<QString> Request::queryValue(const QString &key) const
{
    for (const auto &[k, v] : query) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

// Both spellings may be mixed and keep their order: size=1,2&size[]=3 gives 1, 2, 3.
QStringList Request::queryList(const QString &key) const
{
    QStringList out;
    const QString bracketed = key + QStringLiteral("[]");
    for (const auto &[k, v] : query) {
        if (k != key && k != bracketed)
            continue;
        for (const QString &part : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
            out << part.trimmed();
    }
    return out;
}

Response Response::json(const Json &value, int status)
{
    Response r;
    r.status = status;
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
    // default handler would throw while the answer is being built.
    r.body = QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    return r;
}

Response Response::html(const QString &page, int status)
{
    Response r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.body = page.toUtf8();
    return r;
}

void fail(int status, const QString &message, const char *code)
{
    Json body = {{"message", utf8(message)}};
    if (code)
        body["code"] = code;
    throw HttpError(status, std::move(body));
}

void notFound(const QString &message) { fail(404, message); }

void Validation::add(const QString &field, const QString &message)
{
    // A new field starts as null, which push_back turns into an array. The ordered JSON type keeps
    // fields as they were first added, so the order of add() calls decides which message check()
    // puts on top.
    m_errors[utf8(field)].push_back(utf8(message));
}

bool Validation::has(const QString &field) const { return m_errors.contains(utf8(field)); }

void Validation::check() const
{
    if (ok())
        return;
    // The general message is the first field's first problem, as a form shows it.
    const std::string first = m_errors.begin().value().at(0).get<std::string>();
    throw HttpError(422, Json{{"message", first}, {"errors", m_errors}});
}

Json parseBody(const Request &request)
{
    if (request.body.trimmed().isEmpty())
        return Json::object();
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // which is then answered with 400 instead of surfacing as a 500.
    Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
    if (body.is_discarded())
        fail(400, QStringLiteral("Не удалось разобрать запрос: ожидался JSON."));
    // Valid JSON such as [1] or "x" stops here, so handlers can look up keys without checking the
    // type first.
    if (!body.is_object())
        fail(400, QStringLiteral("Тело запроса должно быть JSON-объектом."));
    return body;
}

std::optional<QString> textField(const Json &body, const char *key)
{
    if (!body.is_object())
        return std::nullopt;
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    // Numbers are accepted as text, so 7 reads as "7". Booleans, arrays and objects fall through
    // to none.
    if (it->is_string())
        return qstr(it->get<std::string>());
    if (it->is_number_integer())
        return QString::number(it->get<qint64>());
    if (it->is_number())
        return QString::number(it->get<double>());
    return std::nullopt;
}

std::optional<qint64> parseWhole(const QString &text)
{
    // The flag is cleared for empty text, for trailing characters as in "12a" and for values
    // beyond 64 bits, so none of these is mistaken for a real 0.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<qint64> intField(const Json &body, const char *key)
{
    if (!body.is_object())
        return std::nullopt;
    const auto it = body.find(key);
    if (it == body.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // 3.0 reads as 3 and 3.5 as none. The bound keeps the conversion inside the range of
        // qint64 and where doubles still hold every whole number exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return qint64(d);
        return std::nullopt;
    }
    if (it->is_string())
        return parseWhole(qstr(it->get<std::string>()));
    return std::nullopt;
}

// Missing, null and unknown values all read as false, so a consent must be given explicitly. Texts
// are compared with case: "true" counts, "True" does not.
bool flagField(const Json &body, const char *key)
{
    if (!body.is_object())
        return false;
    const auto it = body.find(key);
    if (it == body.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        return s == "1" || s == "true" || s == "on" || s == "yes";
    }
    return false;
}

QString htmlEscape(const QString &text) { return text.toHtmlEscaped(); }

} // namespace demo
