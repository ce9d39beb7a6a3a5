#pragma once
// A loopback TCP relay that counts the HTTP requests passing through it: the
// start-up benchmark sees every request the client makes without the client or
// the demo server knowing, and a test can bring a server "back" on a port the
// client already uses.
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QHash>
#include <QTcpServer>

class CountingProxy : public QObject {
    Q_OBJECT
public:
    CountingProxy(quint16 targetPort, QObject *parent = nullptr);
    bool listen(quint16 port);
    // The port it listens on (the one the system chose when 0 was asked for).
    quint16 port() const { return m_server.serverPort(); }
    // Relays the connections made from now on to `targetPort` (a new shop
    // where the old one stood), or, with 0, closes them at once: no shop.
    // (A port that is free now may be taken by another test's server in a
    // moment; 0 cannot.)
    void setTargetPort(quint16 targetPort) { m_targetPort = targetPort; }
    QString errorText() const { return m_server.errorString(); }
    // "METHOD path" of every request since the last reset.
    const QStringList &requests() const { return m_requests; }
    void reset() { m_requests.clear(); }
    // How many of them were `request` ("METHOD path", the query cut off).
    qsizetype count(const QString &request) const;
    // Answers the next `times` requests whose "METHOD path" (the path
    // without its query) is `request` with a 503 of the shop's shape instead
    // of passing them on: the shop never sees them.
    void refuseNext(const QString &request, int times = 1) { m_refusals[request] += times; }
    // Passes the next `times` such requests on to the shop, then drops the
    // connection instead of relaying the answer: the shop has acted and the
    // client never hears of it.
    void dropAnswerOfNext(const QString &request, int times = 1) { m_drops[request] += times; }

private:
    void relay(QTcpSocket *client);
    QTcpServer m_server;
    quint16 m_targetPort;
    QStringList m_requests;
    QHash<QString, int> m_refusals;
    QHash<QString, int> m_drops;
};
