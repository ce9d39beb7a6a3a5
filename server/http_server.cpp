/*
 * Takes a request Qt has parsed through to the bytes of its answer. handleRequest() converts it to
 * a Request, draws a fault for API requests, then picks one Response: a refusal, an injected
 * failure or the handler's result, whose exceptions answer() turns into JSON. write() builds the
 * HTTP/1.1 text itself and puts it on the socket, at once or from a timer when latency is set.
 */
#include "http_server.h"
#include "request_gate.h"

#include <QHttpServerRequest>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace demo {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    default: return "OTHER";
    }
}

const char *reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

Request convert(const QHttpServerRequest &in)
{
    Request r;
    r.method = methodName(in.method());
    const QUrl url = in.url();
    // Split the encoded path first so that an encoded slash stays inside its segment.
    const QByteArray encodedPath = url.path(QUrl::FullyEncoded).toUtf8();
    // Empty parts come from leading, doubled or trailing slashes: "/api//v1/a%2Fb/" gives "api",
    // "v1" and "a/b".
    for (const QByteArray &part : encodedPath.split('/')) {
        if (!part.isEmpty())
            r.segments << QUrl::fromPercentEncoding(part);
    }
    const QByteArray rawQuery = url.query(QUrl::FullyEncoded).toUtf8();
    for (const QByteArray &pair : rawQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        const int eq = pair.indexOf('=');
        QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Plus signs turn into spaces before the percent decoding, or an encoded plus would be
        // lost too: "a+b%2Bc" has to give "a b+c".
        key.replace('+', ' ');
        value.replace('+', ' ');
        r.query.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
    }
    for (const auto &[name, value] : in.headers())
        r.headers.insert(name.toLower(), value);
    r.body = in.body();
    return r;
}

bool isApi(const Request &r)
{
    return r.segments.size() >= 2 && r.segments[0] == QLatin1String("api") && r.segments[1] == QLatin1String("v1");
}

// The requests that have a password hashed.
bool checksPassword(const Request &r)
{
    // Matches by exact path, so another route that hashes a password has to be added here, or its
    // attempts go uncounted.
    return r.method == "POST" && isApi(r) && r.segments.size() == 4 && r.segments[2] == QLatin1String("auth")
        && (r.segments[3] == QLatin1String("login") || r.segments[3] == QLatin1String("register"));
}

} // namespace

HttpServer::HttpServer(Handler handler, Faults *faults, QObject *parent)
    : QAbstractHttpServer(parent), m_handler(std::move(handler)), m_faults(faults)
{
}

quint16 HttpServer::open(const QHostAddress &address, quint16 port)
{
    auto *gate = new GatedTcpServer(maxBodyBytes, this);
    if (!gate->listen(address, port)) {
        delete gate;
        return 0;
    }
    // bind() needs a server that is already listening. With port 0 the system picks a free one, so
    // the port is read back from the gate.
    bind(gate);
    return gate->serverPort();
}

Response HttpServer::answer(const Request &request)
{
    // HttpError is a std::exception too, so its handler comes first; the other way round, a 404
    // thrown by a route would be logged and answered as a 500.
    try {
        return m_handler(request);
    } catch (const HttpError &e) {
        return Response::json(e.body(), e.status());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "shop-demo-server: %s %s failed: %s\n", request.method.constData(),
                     qPrintable(request.path()), e.what());
        return Response::json({{"message", "Ошибка на сервере. Попробуйте позже."}}, 500);
    }
}

bool HttpServer::handleRequest(const QHttpServerRequest &in, QTcpSocket *socket)
{
    const Request request = convert(in);
    const bool head = request.method == "HEAD";
    const bool close = request.header("connection").toLower() == "close";
    const bool api = isApi(request);

    // Drawn before the checks below, so an API request refused for its size or for too many
    // sign-ins has still used up its draw.
    Faults::Kind fault = Faults::Kind::None;
    if (api && m_faults)
        fault = m_faults->next();

    Response response;
    // A missing or unreadable Content-Length gives 0, which leaves the decision to the size of the
    // body received; exactly 1048576 bytes still pass.
    const qint64 declared = request.header("content-length").toLongLong();
    // The first match wins. A dropped request skips the handler and so changes nothing in the
    // shop, while a malformed one has run it and only its answer is spoiled.
    if (request.body.size() > maxBodyBytes || declared > maxBodyBytes)
        response = Response::json({{"message", "Слишком большой запрос."}}, 413);
    else if (checksPassword(request) && !m_signIns.allow(socket->peerAddress()))
        response = Response::json({{"message", "Слишком много попыток входа с этого адреса. Подождите минуту."}}, 429);
    else if (fault == Faults::Kind::Unauthorized)
        response = Faults::unauthorized();
    else if (fault == Faults::Kind::ServerError)
        response = m_faults->serverError();
    else if (fault != Faults::Kind::Drop)
        response = answer(request);
    if (fault == Faults::Kind::Malformed && response.isJson())
        response = Faults::malformed(response);

    const int latency = api && m_faults ? m_faults->latencyMs() : 0;
    // By the time the timer fires the client may have gone and the socket been deleted; the
    // pointer is then null. The response is captured by copy because this call has returned by
    // then.
    QPointer<QTcpSocket> guard(socket);
    auto deliver = [guard, response, head, close, fault] {
        if (!guard)
            return;
        if (fault == Faults::Kind::Drop) {
            guard->abort();
            return;
        }
        write(guard, response, head, close);
    };
    if (latency > 0)
        QTimer::singleShot(latency, this, deliver);
    else
        deliver();
    return true;
}

void HttpServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    write(socket, Response::json({{"message", "Не найдено."}}, 404), false, false);
}

void HttpServer::write(QTcpSocket *socket, const Response &response, bool head, bool close)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    // Counts the body even for HEAD, which reports the length a GET would have.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    // Answers are not kept unless they say otherwise (the photos do).
    bool cacheable = false;
    for (const auto &header : response.headers)
        cacheable = cacheable || header.first.compare("Cache-Control", Qt::CaseInsensitive) == 0;
    if (!cacheable)
        out += "Cache-Control: no-store\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    if (!head)
        out += response.body;
    // write() only queues, so the unsent count includes earlier answers. abort() throws the queue
    // away, whereas disconnectFromHost() sends it before closing.
    socket->write(out);
    // A client that does not read its answers holds no more than this here.
    if (socket->bytesToWrite() > maxUnsentBytes)
        socket->abort();
    else if (close)
        socket->disconnectFromHost();
}

} // namespace demo
