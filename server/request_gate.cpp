#include "request_gate.h"

#include <QTimer>
#include <optional>

namespace demo {

namespace {

// The value of one header in a head block (names compared without case).
std::optional<QByteArray> headerValue(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

QByteArray refusal(RequestScanner::Verdict verdict)
{
    using V = RequestScanner::Verdict;
    QByteArray status;
    QByteArray message;
    switch (verdict) {
    case V::BodyTooLarge:
        status = "413 Payload Too Large";
        message = "Слишком большой запрос.";
        break;
    case V::HeadTooLarge:
        status = "431 Request Header Fields Too Large";
        message = "Слишком длинные заголовки запроса.";
        break;
    default:
        status = "411 Length Required";
        message = "Запрос без длины тела не принимается.";
        break;
    }
    const QByteArray body = R"({"message":")" + message + R"("})";
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

RequestScanner::Verdict RequestScanner::feed(QByteArrayView bytes)
{
    while (m_verdict == Verdict::Pass && !bytes.isEmpty()) {
        if (m_bodyLeft > 0) {
            const qint64 n = std::min<qint64>(m_bodyLeft, bytes.size());
            m_bodyLeft -= n;
            bytes = bytes.sliced(n);
            continue;
        }
        // The head so far, at most a little over the limit; the blank line is
        // looked for only where the new bytes could complete it.
        const qsizetype before = m_head.size();
        const qsizetype take = std::min<qsizetype>(bytes.size(), maxHeadBytes + 4 - before);
        m_head.append(bytes.first(take));
        const qsizetype end = m_head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
        if (end < 0) {
            if (m_head.size() > maxHeadBytes)
                m_verdict = Verdict::HeadTooLarge;
            bytes = bytes.sliced(take);
            continue;
        }
        m_head.truncate(end + 4);
        bytes = bytes.sliced(end + 4 - before);
        m_verdict = endOfHead();
        m_head.clear();
    }
    return m_verdict;
}

RequestScanner::Verdict RequestScanner::endOfHead()
{
    // Qt's parser takes chunked bodies of any size: they are not accepted.
    if (headerValue(m_head, "transfer-encoding"))
        return Verdict::LengthRequired;
    const auto length = headerValue(m_head, "content-length");
    if (!length)
        return Verdict::Pass;
    bool ok = false;
    const qint64 n = length->toLongLong(&ok);
    if (!ok || n < 0 || n > m_maxBody)
        return Verdict::BodyTooLarge;
    m_bodyLeft = n;
    return Verdict::Pass;
}

RequestGate::RequestGate(QTcpSocket *socket, qint64 maxBodyBytes)
    : QObject(socket), m_socket(socket), m_scanner(maxBodyBytes)
{
    // Connected before the parser's slot, which Qt makes when it takes the
    // connection; the second one, made on the next turn, runs after it.
    connect(socket, &QTcpSocket::readyRead, this, &RequestGate::beforeParser);
    QTimer::singleShot(0, this, [this] {
        connect(m_socket, &QTcpSocket::readyRead, this, [this] { m_leftByParser = m_socket->bytesAvailable(); });
    });
}

void RequestGate::beforeParser()
{
    if (m_refused) {
        discard();
        return;
    }
    const QByteArray fresh = m_socket->peek(m_socket->bytesAvailable()).mid(m_leftByParser);
    m_leftByParser = m_socket->bytesAvailable();
    const auto verdict = m_scanner.feed(fresh);
    if (verdict == RequestScanner::Verdict::Pass)
        return;
    // The parser gets nothing more of this connection.
    m_refused = true;
    m_socket->write(refusal(verdict));
    discard();
    // A client still sending its body would not see the answer if the
    // connection closed under it: what it sends is skipped, unkept, for a
    // little while before the connection closes.
    QTimer::singleShot(lingerMs, this, [this] { m_socket->disconnectFromHost(); });
}

void RequestGate::discard()
{
    m_discarded += m_socket->skip(m_socket->bytesAvailable());
    if (m_discarded > maxDiscardedBytes)
        m_socket->abort();
}

void GatedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new RequestGate(socket, m_maxBody);
    addPendingConnection(socket);
}

} // namespace demo
