/*
 * Listens on localhost and relays bytes between a client and the shop's port, noting the request
 * lines it sees on the way. Before passing a request on it looks it up in two tables of remaining
 * counts, which can have it answered with a 503 or have the shop's answer thrown away. With target
 * port 0 there is no shop, and connections end once their first bytes are read.
 */
#include "counting_proxy.h"

#include <QRegularExpression>
#include <algorithm>
#include <QTcpSocket>

CountingProxy::CountingProxy(quint16 targetPort, QObject *parent) : QObject(parent), m_targetPort(targetPort)
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = m_server.nextPendingConnection())
            relay(client);
    });
}

qsizetype CountingProxy::count(const QString &request) const
{
    // The query is cut from the recorded request but not from the argument: "GET /items" counts
    // "GET /items?page=2", while an argument with a query matches nothing.
    return std::count_if(m_requests.cbegin(), m_requests.cend(),
                         [&request](const QString &r) { return r.section(u'?', 0, 0) == request; });
}

bool CountingProxy::listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

void CountingProxy::relay(QTcpSocket *client)
{
    if (m_targetPort == 0) {
        // No shop: the request is counted when it comes, then refused.
        connect(client, &QTcpSocket::readyRead, client, [this, client] {
            static const QRegularExpression line(QStringLiteral("^(GET|POST|PUT|PATCH|DELETE|HEAD) (\\S+) HTTP/1\\.[01]\\r\\n"));
            if (const auto m = line.match(QString::fromLatin1(client->readAll())); m.hasMatch())
                m_requests << m.captured(1) + u' ' + m.captured(2);
            client->abort();
        });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        return;
    }
    // A child of the client socket, so deleting the client at the end deletes this one too.
    auto *upstream = new QTcpSocket(client);
    upstream->connectToHost(QHostAddress::LocalHost, m_targetPort);
    // No shop behind: the client's connection ends at once, as it would
    // against a closed port, instead of waiting for its time limit.
    connect(upstream, &QTcpSocket::errorOccurred, client, [client, upstream](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::ConnectionRefusedError && upstream->state() != QAbstractSocket::ConnectedState)
            client->abort();
    });
    static const QRegularExpression requestLine(QStringLiteral("(?:^|\\r\\n)(GET|POST|PUT|PATCH|DELETE|HEAD) (\\S+) HTTP/1\\.[01]\\r\\n"));
    connect(client, &QTcpSocket::readyRead, upstream, [this, client, upstream] {
        const QByteArray bytes = client->readAll();
        // Latin-1 maps every byte to one character, so a body in another encoding can't upset the
        // search. One read may hold several requests.
        auto it = requestLine.globalMatch(QString::fromLatin1(bytes));
        bool refused = false;
        bool dropped = false;
        while (it.hasNext()) {
            const auto m = it.next();
            const QString request = m.captured(1) + u' ' + m.captured(2);
            m_requests << request;
            const QString withoutQuery = request.section(u'?', 0, 0);
            // The value is how many more requests to refuse: with 2, the next two get the 503 and
            // the third goes through.
            if (auto found = m_refusals.find(withoutQuery); found != m_refusals.end() && *found > 0) {
                --*found;
                refused = true;
            }
            if (auto found = m_drops.find(withoutQuery); found != m_drops.end() && *found > 0) {
                --*found;
                dropped = true;
            }
        }
        // The request is still forwarded, so the shop acts on it although the client gets no
        // answer.
        if (dropped) {
            // The answer, once the shop has given it, goes nowhere.
            upstream->setProperty("dropAnswer", true);
        }
        // A refusal wins over a drop, and nothing from this read reaches the shop.
        if (refused) {
            const QByteArray body = QStringLiteral(R"({"message":"Сервис временно недоступен."})").toUtf8();
            client->write("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nConnection: close\r\n"
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Unlike abort(), this sends what is still waiting to be written before closing.
            client->disconnectFromHost();
            return;
        }
        upstream->write(bytes);
    });
    connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] {
        const QByteArray answer = upstream->readAll();
        if (upstream->property("dropAnswer").toBool()) {
            client->abort();
            return;
        }
        client->write(answer);
    });
    // Either side closing closes the other, after its pending bytes have gone out.
    connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
    connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
}
