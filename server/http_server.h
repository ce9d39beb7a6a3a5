#pragma once
// The listening side: turns Qt's parsed requests into `Request`, enforces the
// body limit, applies the injected faults to API requests and writes answers.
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

    HttpServer(Handler handler, Faults *faults, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Response answer(const Request &request);
    static void write(QTcpSocket *socket, const Response &response, bool head, bool close);

    Handler m_handler;
    Faults *m_faults;
};

} // namespace demo
