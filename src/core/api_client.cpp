/*
 * Turns each API call into one HTTP exchange that ends in decoded JSON or an exception. The verb
 * methods only shape their arguments; send does the work in order: it awaits the token, builds the
 * request, waits for the reply under a connect timer, then sorts the outcome. A 2xx answer is
 * decoded and returned, while any other outcome becomes a Failure kind plus an optional status,
 * from which exceptionFor picks the message. Because send suspends twice and the client may be
 * destroyed meanwhile, members are read after a wait only once the guarded pointer has been
 * checked.
 */
#include "api_client.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace shop {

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

QString fallbackFor(ApiClient::Failure kind, std::optional<int> status, const QString &apiUrl)
{
    using F = ApiClient::Failure;
    switch (kind) {
    case F::Timeout:
        return QStringLiteral("Сервер не отвечает. Проверьте соединение.");
    case F::Connection:
        return QStringLiteral("Нет связи с сервером. Проверьте, что ") + apiUrl + QStringLiteral(" доступен.");
    case F::Certificate:
        return QStringLiteral("Сертификат сервера не принят.");
    default:
        break;
    }
    // A status without its own text, such as 422, ends at the general sentence below, as do
    // Cancelled and Other.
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

ApiException ApiClient::exceptionFor(Failure kind, std::optional<int> status, const Json &body, const QString &apiUrl)
{
    // A null, list or plain text body has no fields to read, so the kind and status alone choose
    // the message.
    if (!body.is_object())
        return ApiException(fallbackFor(kind, status, apiUrl), status);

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
    // The first field's first message wins, then the body's "message", then the fallback:
    // {"message":"A","errors":{"email":["B"]}} shows "B". "First" means first as sent, since the
    // JSON type keeps key order.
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
        message = fallbackFor(kind, status, apiUrl);
    return ApiException(message, status, std::move(fieldErrors));
}

QCoro::Task<Json> ApiClient::get(QString path, Json query) { return send("GET", std::move(path), encodeQuery(query), std::nullopt); }
QCoro::Task<Json> ApiClient::post(QString path, std::optional<Json> data) { return send("POST", std::move(path), {}, std::move(data)); }
QCoro::Task<Json> ApiClient::put(QString path, Json data) { return send("PUT", std::move(path), {}, std::move(data)); }
QCoro::Task<Json> ApiClient::patch(QString path, Json data) { return send("PATCH", std::move(path), {}, std::move(data)); }
QCoro::Task<Json> ApiClient::del(QString path) { return send("DELETE", std::move(path), {}, std::nullopt); }

// Parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first suspension.
QCoro::Task<Json> ApiClient::send(QByteArray method, QString path, QByteArray query, std::optional<Json> body)
{
    QPointer<ApiClient> self(this);
    // Not a conditional expression: GCC 12 destroys the awaited temporary of a
    // co_await inside ?: twice.
    std::optional<QString> token;
    if (m_readToken)
        token = co_await m_readToken();
    // The client may have been destroyed while the token was being read; from here on the members
    // are needed, so the call ends before touching them.
    if (!self)
        throw ApiException(fallbackFor(Failure::Cancelled, std::nullopt, {}));

    // The path is appended as it stands, so it has to start with a slash and be percent-encoded
    // already; strict parsing rejects a malformed URL instead of repairing it.
    QByteArray url = m_apiUrl.toEncoded() + path.toUtf8();
    if (!query.isEmpty())
        url += '?' + query;
    QNetworkRequest request(QUrl::fromEncoded(url, QUrl::StrictMode));
    request.setRawHeader("Accept", "application/json");
    if (token && !token->isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    // The API's own host only: the token must not follow a redirect elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QByteArray payload;
    // An absent body sends no content type and an empty payload, whereas a body holding JSON null
    // is sent as the text "null".
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        payload = QByteArray::fromStdString(body->dump());
    }
    // The reply stays the manager's child: it must not outlive the manager,
    // whose end would leave it half torn down. A request still under way when
    // the client goes away simply never resumes.
    QNetworkReply *reply = m_nam.sendCustomRequest(request, method, payload);

    // Connect timeout only: once the request has gone out, the answer may take as
    // long as it takes.
    bool timedOut = false;
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, reply, [&timedOut, reply] {
        // Set before abort(), which finishes the reply as a cancelled operation; without the flag
        // the failure would be classed as Cancelled instead of Timeout.
        timedOut = true;
        reply->abort();
    });
    // Either signal shows that the connection stands, so whichever comes first ends the connect
    // limit.
    QObject::connect(reply, &QNetworkReply::requestSent, &connectTimer, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &connectTimer, &QTimer::stop);
    connectTimer.start(m_connectTimeoutMs);

    co_await qCoro(reply).waitForFinished();
    connectTimer.stop();
    // Frees the reply on every way out below, returns and throws alike. Deletion is deferred
    // because this code may be running inside the reply's own finished signal.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no HTTP answer came; this separates transport failures from answers the
    // server gave.
    const std::optional<int> status = statusAttr.isValid() ? std::optional<int>(statusAttr.toInt()) : std::nullopt;
    const QByteArray bytes = reply->readAll();

    if (status && *status >= 200 && *status <= 299) {
        Json decoded = decodeBody(bytes);
        if (decoded.is_discarded())
            throw DataFormatError(QStringLiteral("the body is not JSON"));
        co_return decoded;
    }

    // An error page that is not JSON is treated as null, so a 502 with an HTML body still gets the
    // text for 502.
    const Json decoded = status ? decodeBody(bytes) : Json();
    const Json errorBody = decoded.is_discarded() ? Json() : decoded;
    Failure kind = Failure::Status;
    if (!status)
        kind = timedOut ? Failure::Timeout : failureOf(reply->error());

    // Runs before the throw, so the expiry handler has been called by the time the caller sees the
    // exception. A 401 counts whatever its body; the string check on the code comes before get,
    // which would throw on another type.
    if (self && m_onExpired && status) {
        const Json &code = field(errorBody, "code");
        if (*status == 401 || (*status == 403 && code.is_string() && code.get<std::string>() == "account_blocked"))
            m_onExpired();
    }
    throw exceptionFor(kind, status, errorBody, self ? m_apiUrl.toString() : QString());
}

} // namespace shop
