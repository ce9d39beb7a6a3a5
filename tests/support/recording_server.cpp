/*
 * Collects the bytes of each connection in a buffer of its own and cuts whole requests out of it.
 * Each request is first recorded, then answered from the queue, the handler or the default, and
 * then announced by requestReceived, so both a handler and a slot find it in requests().
 */
#include "recording_server.h"

namespace shop::test {

RecordingServer::RecordingServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

RecordingServer::~RecordingServer()
{
    m_server.close();
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        // Deleting an open socket can emit disconnected, whose lambda uses m_buffers. Left to
        // m_server's own destructor, the sockets would go after m_buffers, which is declared later
        // and so destroyed earlier.
        socket->disconnect(this);
        delete socket;
    }
}

bool RecordingServer::start() { return m_server.listen(QHostAddress::LocalHost, 0); }

void RecordingServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        request.method = start.value(0);
        request.target = start.value(1);
        const int q = request.target.indexOf('?');
        request.path = q < 0 ? request.target : request.target.left(q);
        request.query = q < 0 ? QByteArray() : request.target.mid(q + 1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length", "0").toInt();
        // The 4 is the blank line's "\r\n\r\n". With headerEnd 100 and a length of 20 the request
        // needs 124 bytes; until then the buffer stays whole and is parsed afresh on the next
        // readyRead.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        // Whatever follows is the start of the next request on this connection, which the loop
        // then tries.
        buffer.remove(0, headerEnd + 4 + length);
        m_requests.append(request);
        answer(socket, request);
        emit requestReceived();
    }
}

void RecordingServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    CannedResponse response;
    if (!m_queue.isEmpty())
        response = m_queue.takeFirst();
    else if (m_handler)
        response = m_handler(request);
    if (response.dropConnection) {
        socket->abort();
        return;
    }
    if (response.hold)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    // The connection stays open after the answer, so this length is what tells the client where
    // the body ends.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    out += response.body;
    socket->write(out);
}

} // namespace shop::test
