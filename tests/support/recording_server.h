#pragma once
// A small HTTP/1.1 server on loopback for tests that must see what the client
// sent (method, path, query, headers, body) or must answer in ways a real shop
// would not (broken JSON, odd statuses, a dropped connection).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

namespace shop::test {

struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    QByteArray path;    // without the query
    QByteArray query;   // raw, without '?'
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct CannedResponse {
    int status = 200;
    QByteArray body = "{}";
    QByteArray contentType = "application/json";
    bool dropConnection = false; // close without answering
    bool hold = false;           // keep the connection open and never answer
    static CannedResponse json(int status, const QByteArray &body) { return {status, body}; }
    static CannedResponse drop() { CannedResponse r; r.dropConnection = true; return r; }
    static CannedResponse silence() { CannedResponse r; r.hold = true; return r; }
};

class RecordingServer : public QObject {
    Q_OBJECT
public:
    explicit RecordingServer(QObject *parent = nullptr);
    ~RecordingServer() override;
    // Listens on 127.0.0.1, on a free port.
    bool start();
    quint16 port() const { return m_server.serverPort(); }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

    // Answers are taken in order; when none is queued, `fallback` answers (or 200 {}).
    void enqueue(CannedResponse response) { m_queue.append(std::move(response)); }
    void setHandler(std::function<CannedResponse(const RecordedRequest &)> handler) { m_handler = std::move(handler); }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

signals:
    void requestReceived();

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<CannedResponse> m_queue;
    std::function<CannedResponse(const RecordedRequest &)> m_handler;
    QList<RecordedRequest> m_requests;
};

} // namespace shop::test
