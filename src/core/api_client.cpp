#include "api_client.h"
#include "state/signal_or_destroyed.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <cstring>

namespace shop {

// The request trace: one line per request (method, path with the query's keys
// only, status or failure, time, resends). Never a header, a body or the
// token. Off unless QT_LOGGING_RULES="shop.api.debug=true".
Q_LOGGING_CATEGORY(lcApi, "shop.api", QtInfoMsg)

namespace {

QByteArray queryComponent(const QString &text)
{
    // A literal plus is already "%2B" by now, so the "+" put in for a space stays unambiguous:
    // "a+b c" becomes "a%2Bb+c".
    QByteArray encoded = QUrl::toPercentEncoding(text);
    encoded.replace("%20", "+");
    return encoded;
}

// Recurses until it reaches scalars, growing the key on the way: {"f":{"id":[1,2]}} gives f[id]=1
// and f[id]=2, with the brackets percent-encoded. Nulls and empty lists add no pair at all.
void appendPairs(QByteArrayList &pairs, const QString &key, const Json &value)
{
    if (value.is_array()) {
        for (const Json &element : value)
            appendPairs(pairs, key, element);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            appendPairs(pairs, key + u'[' + qstr(it.key()) + u']', it.value());
    } else if (!value.is_null()) {
        pairs << queryComponent(key) + '=' + queryComponent(textOf(value));
    }
}

QString fallbackFor(ApiClient::Failure kind, std::optional<int> status)
{
    using F = ApiClient::Failure;
    switch (kind) {
    case F::Timeout:
        return QStringLiteral("Сервер не отвечает. Проверьте соединение.");
    case F::Connection:
        // The shop cannot be reached: what the shopper can do is wait.
        return QStringLiteral("Нет связи с магазином — попробуйте позже");
    case F::Certificate:
        return QStringLiteral("Сертификат сервера не принят.");
    default:
        break;
    }
    if (kind == F::Status && status) {
        switch (*status) {
        case 401: return QStringLiteral("Нужно войти заново.");
        case 403: return QStringLiteral("Доступ закрыт.");
        case 404: return QStringLiteral("Не найдено.");
        case 429: return QStringLiteral("Слишком часто. Немного подождите.");
        case 500:
        case 502:
        case 503: return QStringLiteral("Ошибка на сервере. Попробуйте позже.");
        default: break;
        }
    }
    return QStringLiteral("Что-то пошло не так.");
}

ApiClient::Failure failureOf(QNetworkReply::NetworkError error)
{
    using E = QNetworkReply;
    using F = ApiClient::Failure;
    // Consulted only when no HTTP status arrived. A proxy timeout counts as a connection failure,
    // not as Timeout.
    switch (error) {
    case E::TimeoutError:
        return F::Timeout;
    case E::ConnectionRefusedError:
    case E::RemoteHostClosedError:
    case E::HostNotFoundError:
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::UnknownNetworkError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
    case E::ProxyTimeoutError:
        return F::Connection;
    case E::SslHandshakeFailedError:
        return F::Certificate;
    case E::OperationCanceledError:
        return F::Cancelled;
    default:
        return F::Other;
    }
}

// A request body that can be read once and never rewound. When a connection
// drops before the answer, Qt's HTTP layer sends the request again on its own
// (up to three times, a few milliseconds later), but only if it can reset the
// body to its start; otherwise it fails the request with ContentReSendError.
// A write given this body (sequential, with its Content-Length set and
// buffering off, so that Qt streams it instead of keeping a rewindable copy)
// therefore reaches the shop at most once.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        if (n <= 0)
            return -1;
        std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// Watches one reply: aborts it when no progress comes within the limit, tells
// whether the whole request went out, and counts the network stack's own
// resends of it (each send emits requestSent).
class RequestWatch {
public:
    RequestWatch(QNetworkReply *reply, int limitMs)
    {
        m_clock.start();
        m_limit.setSingleShot(true);
        m_limit.setInterval(limitMs);
        QObject::connect(&m_limit, &QTimer::timeout, reply, [this, reply] {
            m_timedOut = true;
            reply->abort();
        });
        const auto progress = [this] {
            if (m_limit.isActive())
                m_limit.start();
        };
        QObject::connect(reply, &QNetworkReply::requestSent, &m_limit, [this, progress] {
            ++m_sends;
            progress();
        });
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &m_limit, progress);
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_limit, progress);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_limit, progress);
        QObject::connect(reply, &QNetworkReply::downloadProgress, &m_limit, progress);
        m_limit.start();
    }
    void stop() { m_limit.stop(); }
    bool timedOut() const { return m_timedOut; }
    // The last byte of the body was handed to the connection. (A request
    // without a body emits no requestSent at all.)
    bool wentOut() const { return m_sends > 0; }
    int resends() const { return std::max(0, m_sends - 1); }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    QTimer m_limit;
    QElapsedTimer m_clock;
    int m_sends = 0;
    bool m_timedOut = false;
};

// Failures that leave no doubt the request never reached the shop. A request
// without a body gives no sign of having gone out, so for it every other
// failure without an answer (a drop, the time limit) may have come after the
// shop took it in.
bool refusedBeforeSending(QNetworkReply::NetworkError error)
{
    using E = QNetworkReply;
    switch (error) {
    case E::ConnectionRefusedError:
    case E::HostNotFoundError:
    case E::SslHandshakeFailedError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyNotFoundError:
    case E::ProxyAuthenticationRequiredError:
        return true;
    default:
        return false;
    }
}

Json decodeBody(const QByteArray &bytes)
{
    // A blank body, as with a 204, reads as JSON null and so counts as a success. Malformed text
    // does not throw here: it gives a discarded value, which the caller has to test for.
    if (bytes.trimmed().isEmpty())
        return Json();
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

} // namespace

ApiClient::ApiClient(QUrl apiUrl, TokenReader readToken, QObject *parent)
    : QObject(parent), m_apiUrl(std::move(apiUrl)), m_readToken(std::move(readToken))
{
    // TLS verification stays on; redirects are not followed to other hosts.
    m_nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// A slash inside the value is encoded too, so "a/b" becomes "a%2Fb" and stays one segment.
QString ApiClient::segment(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QByteArray ApiClient::encodeQuery(const Json &query)
{
    // Pairs keep the order in which the keys were inserted. Anything but an object yields empty
    // text, and send then adds no "?".
    QByteArrayList pairs;
    if (query.is_object()) {
        for (auto it = query.begin(); it != query.end(); ++it)
            appendPairs(pairs, qstr(it.key()), it.value());
    }
    return pairs.join('&');
}

ApiException ApiClient::exceptionFor(Failure kind, std::optional<int> status, const Json &body)
{
    if (!body.is_object())
        return ApiException(fallbackFor(kind, status), status);

    FieldErrors fieldErrors;
    const Json &errors = field(body, "errors");
    if (errors.is_object()) {
        for (auto it = errors.begin(); it != errors.end(); ++it) {
            if (!it.value().is_array())
                continue;
            QStringList messages;
            for (const Json &m : it.value())
                messages << textOf(m);
            fieldErrors.emplace_back(qstr(it.key()), messages);
        }
    }
    QString message;
    if (!fieldErrors.empty()) {
        // An empty first list falls through to the general message.
        message = fieldErrors.front().second.value(0);
    }
    if (message.isEmpty()) {
        const Json &m = field(body, "message");
        if (m.is_string())
            message = qstr(m.get<std::string>());
    }
    if (message.isEmpty())
        message = fallbackFor(kind, status);
    return ApiException(message, status, std::move(fieldErrors));
}

QString ApiClient::tracedTarget(const QString &path, const QByteArray &query)
{
    if (query.isEmpty())
        return path;
    QStringList keys;
    for (const QByteArray &pair : query.split('&'))
        keys << QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(pair.indexOf('=')))) + QStringLiteral("=…");
    return path + u'?' + keys.join(u'&');
}

QCoro::Task<Json> ApiClient::get(QString path, Json query) { return send("GET", std::move(path), encodeQuery(query), std::nullopt); }
QCoro::Task<Json> ApiClient::post(QString path, std::optional<Json> data) { return send("POST", std::move(path), {}, std::move(data)); }
QCoro::Task<Json> ApiClient::put(QString path, Json data) { return send("PUT", std::move(path), {}, std::move(data)); }
QCoro::Task<Json> ApiClient::patch(QString path, Json data) { return send("PATCH", std::move(path), {}, std::move(data)); }
QCoro::Task<Json> ApiClient::del(QString path) { return send("DELETE", std::move(path), {}, std::nullopt); }

QCoro::Task<Json> ApiClient::send(QByteArray method, QString path, QByteArray query, std::optional<Json> body)
{
    QPointer<ApiClient> self(this);
    // Not a conditional expression: GCC 12 destroys the awaited temporary of a
    // co_await inside ?: twice.
    std::optional<QString> token;
    if (m_readToken)
        token = co_await m_readToken();
    if (!self)
        throw ApiException(fallbackFor(Failure::Cancelled, std::nullopt));

    QByteArray url = m_apiUrl.toEncoded() + path.toUtf8();
    if (!query.isEmpty())
        url += '?' + query;
    QNetworkRequest request(QUrl::fromEncoded(url, QUrl::StrictMode));
    request.setRawHeader("Accept", "application/json");
    // The shop answers in the shopper's language (Qt would send the system's).
    request.setRawHeader("Accept-Language", "ru");
    if (token && !token->isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    // The API's own host only: the token must not follow a redirect elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    // The reply stays the manager's child: it must not outlive the manager,
    // whose end would leave it half torn down.
    const bool write = method != "GET";
    QNetworkReply *reply = nullptr;
    qsizetype bodySize = 0;
    if (write) {
        QByteArray payload;
        if (body) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            payload = QByteArray::fromStdString(body->dump());
        }
        // Streamed as it is, never copied into a buffer the network stack
        // could rewind: see OneShotBody.
        bodySize = payload.size();
        request.setHeader(QNetworkRequest::ContentLengthHeader, bodySize);
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *device = new OneShotBody(std::move(payload));
        reply = m_nam.sendCustomRequest(request, method, device);
        device->setParent(reply);
    } else {
        reply = m_nam.get(request);
    }

    // One limit for every method and phase: the wait for the next sign of
    // progress. Connecting, sending and waiting for the answer all count; a
    // large answer that keeps arriving is never cut.
    RequestWatch watch(reply, m_timeLimitMs);
    // The reply goes with the manager when the client goes away under the
    // request: the wait ends then too (QCoro's own wait would never resume,
    // leaving this frame and every caller's suspended for good).
    if (!reply->isFinished() && !co_await signalOrDestroyed(reply, &QNetworkReply::finished))
        throw ApiException(fallbackFor(Failure::Cancelled, std::nullopt));
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });
    watch.stop();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::optional<int> status = statusAttr.isValid() ? std::optional<int>(statusAttr.toInt()) : std::nullopt;
    const QByteArray bytes = reply->isOpen() ? reply->readAll() : QByteArray();
    const auto trace = [&](const char *outcome) {
        qCDebug(lcApi).noquote().nospace() << method << ' ' << tracedTarget(path, query) << " -> " << outcome << ", "
                                           << watch.elapsedMs() << " ms, resent " << watch.resends();
    };

    if (status && *status >= 200 && *status <= 299) {
        trace(QByteArray::number(*status).constData());
        Json decoded = decodeBody(bytes);
        if (decoded.is_discarded())
            throw DataFormatError(QStringLiteral("the body is not JSON"));
        co_return decoded;
    }

    // The answer of a write that went out whole is lost: the shop may have
    // acted on it. Sent once (see OneShotBody), it is never sent again here.
    if (write && !status && self && (watch.wentOut() || (bodySize == 0 && !refusedBeforeSending(reply->error())))) {
        trace("no answer, outcome unknown");
        throw ApiException::unknownOutcome();
    }

    const Json decoded = status ? decodeBody(bytes) : Json();
    const Json errorBody = decoded.is_discarded() ? Json() : decoded;
    Failure kind = Failure::Status;
    if (!status)
        kind = watch.timedOut() ? Failure::Timeout : failureOf(reply->error());
    trace(status ? QByteArray::number(*status).constData() : "no answer");

    ApiException refusal = exceptionFor(kind, status, errorBody);
    if (self && m_onExpired && status) {
        const Json &code = field(errorBody, "code");
        if (*status == 401 || (*status == 403 && code.is_string() && code.get<std::string>() == "account_blocked"))
            m_onExpired(refusal);
    }
    throw refusal;
}

} // namespace shop
