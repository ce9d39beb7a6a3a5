#pragma once
// The listening side: turns Qt's parsed requests into `Request`, enforces the
// body limit, applies the injected faults to API requests and writes answers.
// What one client can cost the shop is bounded: a body over the limit is
// refused from its Content-Length before it is read (request_gate.h), password
// checks are limited per address, and a client that does not read its
// answers is cut off once too much of them waits to be sent.
#include "attempt_limit.h"
#include "faults.h"
#include "http.h"

#include <QAbstractHttpServer>
#include <QPointer>
#include <QTcpSocket>
#include <functional>

namespace demo {

class HttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<Response(const Request &)>;
    static constexpr qsizetype maxBodyBytes = 1024 * 1024;
    static constexpr qint64 maxUnsentBytes = 8 * 1024 * 1024;

    HttpServer(Handler handler, Faults *faults, QObject *parent = nullptr);
    // Listens on `address` through the request gate; the port, or 0.
    quint16 open(const QHostAddress &address, quint16 port);
    // Sign-ins and registrations one address may try per minute (0: no limit).
    void setSignInLimit(int perMinute) { m_signIns.setPerMinute(perMinute); }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Response answer(const Request &request);
    static void write(QTcpSocket *socket, const Response &response, bool head, bool close);

    Handler m_handler;
    Faults *m_faults;
    AttemptLimit m_signIns;
};

} // namespace demo
