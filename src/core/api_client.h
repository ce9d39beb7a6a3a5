#pragma once
#include "api_exception.h"
#include "json.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

namespace shop {

// The only way the program talks to the shop API: JSON over HTTP under one base
// URL, the bearer token re-read before every request, every failure turned into
// an ApiException with a Russian message.
class ApiClient : public QObject {
    Q_OBJECT
public:
    using TokenReader = std::function<QCoro::Task<std::optional<QString>>()>;

    ApiClient(QUrl apiUrl, TokenReader readToken, QObject *parent = nullptr);

    // Called (not awaited) on a 401, and on a 403 whose code is "account_blocked",
    // with the refusal that the request fails with.
    using ExpiredHandler = std::function<void(const ApiException &refusal)>;
    void setOnExpired(ExpiredHandler onExpired) { m_onExpired = std::move(onExpired); }
    void setOnExpired(std::function<void()> onExpired)
    {
        m_onExpired = [onExpired = std::move(onExpired)](const ApiException &) { onExpired(); };
    }
    const QUrl &apiUrl() const { return m_apiUrl; }
    // The one time limit of every request, whatever its method: the longest
    // wait for the next sign of progress (connecting, sending, the answer's
    // headers or bytes). 15 s unless a test shortens it. A write that reaches
    // it after going out ends as an unknown outcome (ApiException).
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }

    QCoro::Task<Json> get(QString path, Json query = Json::object());
    QCoro::Task<Json> post(QString path, std::optional<Json> data = std::nullopt);
    QCoro::Task<Json> put(QString path, Json data);
    QCoro::Task<Json> patch(QString path, Json data);
    QCoro::Task<Json> del(QString path);

    // One path segment built from data (a slug, an id), percent-encoded so that
    // it can never change which endpoint is called.
    static QString segment(const QString &value);
    static QString segment(qint64 id) { return QString::number(id); }
    // The query text for a map: lists repeat their key, maps become key[sub],
    // spaces become "+".
    static QByteArray encodeQuery(const Json &query);
    // The exception for a failed request, from its failure kind, status and body.
    enum class Failure { Timeout, Connection, Certificate, Status, Cancelled, Other };
    static ApiException exceptionFor(Failure kind, std::optional<int> status, const Json &body);
    // The path and query as the request trace shows them: every query value
    // is left out (a search text, an e-mail), only the keys stay.
    static QString tracedTarget(const QString &path, const QByteArray &query);

private:
    QCoro::Task<Json> send(QByteArray method, QString path, QByteArray query, std::optional<Json> body);

    QNetworkAccessManager m_nam;
    QUrl m_apiUrl;
    TokenReader m_readToken;
    ExpiredHandler m_onExpired;
    int m_timeLimitMs = 15000;
};

} // namespace shop
