#pragma once
// What reaches the demo shop's HTTP parser. Qt HttpServer 6.4 reads every byte
// of a request, body included, into memory before anyone sees its headers, so
// a 300 MB body took the server to 600 MB. Each connection therefore passes a
// RequestGate, whose RequestScanner follows the requests' heads and bodies and
// stops one whose Content-Length is over the limit before its body is read.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

namespace demo {

// Follows the requests of one connection: heads up to the blank line, then
// as many body bytes as Content-Length says.
class RequestScanner {
public:
    enum class Verdict { Pass, BodyTooLarge, HeadTooLarge, LengthRequired };
    static constexpr qsizetype maxHeadBytes = 64 * 1024;

    explicit RequestScanner(qint64 maxBodyBytes) : m_maxBody(maxBodyBytes) {}
    // The bytes of the connection, in order, in pieces of any size. Once it
    // has said anything but Pass it says so again.
    Verdict feed(QByteArrayView bytes);

private:
    Verdict endOfHead();

    qint64 m_maxBody;
    qint64 m_bodyLeft = 0;
    QByteArray m_head;
    Verdict m_verdict = Verdict::Pass;
};

// Watches one connection. Its readyRead slot runs before Qt's parser, which
// reads all there is each time: the gate scans the new bytes first and, for a
// request it refuses, takes them (and all that follows) away from the parser,
// answers and closes.
class RequestGate : public QObject {
    Q_OBJECT
public:
    RequestGate(QTcpSocket *socket, qint64 maxBodyBytes);

    static constexpr int lingerMs = 1000;
    static constexpr qint64 maxDiscardedBytes = 32 * 1024 * 1024;

private:
    void beforeParser();
    void discard();

    QTcpSocket *m_socket;
    RequestScanner m_scanner;
    qint64 m_leftByParser = 0; // bytes the parser left unread, already scanned
    qint64 m_discarded = 0;
    bool m_refused = false;
};

// The listening socket whose connections pass a RequestGate.
class GatedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    GatedTcpServer(qint64 maxBodyBytes, QObject *parent = nullptr) : QTcpServer(parent), m_maxBody(maxBodyBytes) {}

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    qint64 m_maxBody;
};

} // namespace demo
