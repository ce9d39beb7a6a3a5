#pragma once
// The request and answer types every handler of the demo shop works with, and
// the failures a handler throws (turned into JSON error answers in one place).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <exception>
#include <map>
#include <optional>
#include <string>

namespace demo {

using Json = nlohmann::ordered_json;

inline std::string utf8(const QString &s) { return s.toStdString(); }
inline QString qstr(const std::string &s) { return QString::fromStdString(s); }

struct Request {
    QByteArray method;                       // upper case: GET, POST, …
    QStringList segments;                    // decoded path segments, empty ones dropped
    QList<QPair<QString, QString>> query;    // decoded, in order, repeated keys kept
    QHash<QByteArray, QByteArray> headers;   // lower-case names
    QByteArray body;

    QString path() const { return QLatin1Char('/') + segments.join(QLatin1Char('/')); }
    // The first value of a query key, or none.
    std::optional<QString> queryValue(const QString &key) const;
    // Every value of a key, also accepting "key[]"; comma-separated values are split.
    QStringList queryList(const QString &key) const;
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct Response {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static Response json(const Json &value, int status = 200);
    static Response html(const QString &page, int status = 200);
    bool isJson() const { return contentType.startsWith("application/json"); }
};

// A failure answered as JSON: {"message", optional "errors", optional "code"}.
class HttpError : public std::exception {
public:
    HttpError(int status, Json body) : m_status(status), m_body(std::move(body)) {}
    int status() const { return m_status; }
    const Json &body() const { return m_body; }
    const char *what() const noexcept override { return "http error"; }

private:
    int m_status;
    Json m_body;
};

[[noreturn]] void fail(int status, const QString &message, const char *code = nullptr);
[[noreturn]] void notFound(const QString &message = QStringLiteral("Не найдено."));

// Collects field errors and answers 422 {"message", "errors": {field: [messages]}}.
class Validation {
public:
    void add(const QString &field, const QString &message);
    bool has(const QString &field) const;
    bool ok() const { return m_errors.empty(); }
    // Throws the 422 when anything was added.
    void check() const;

private:
    Json m_errors = Json::object();
};

// The JSON object of a request body: 400 when it is not valid JSON or not an
// object. An empty body reads as an empty object.
Json parseBody(const Request &request);

// Readers for request values. Each gives none when the value is missing, null
// or of a type that cannot mean what is asked.
std::optional<QString> textField(const Json &body, const char *key);
std::optional<qint64> intField(const Json &body, const char *key);
bool flagField(const Json &body, const char *key);
std::optional<qint64> parseWhole(const QString &text);

QString htmlEscape(const QString &text);

} // namespace demo
