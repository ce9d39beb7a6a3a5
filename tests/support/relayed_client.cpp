/*
 * Puts a client behind a relay in front of the demo shop and filters the relay's log down to the
 * queries sent to one API path.
 */
#include "relayed_client.h"

#include <QTcpServer>

namespace shop::test {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

namespace {

AppConfig relayedConfig(quint16 port, const QTemporaryDir &dir, const QString &startRoute)
{
    AppConfig config = clientConfig(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)), dir);
    if (!startRoute.isEmpty())
        config.startRoute = startRoute;
    return config;
}

} // namespace

// Members initialise in declaration order, so server, relay and dir are ready before app, which
// must stay last.
RelayedClient::RelayedClient(const QString &startRoute) : app(relayedConfig(port, dir, startRoute)) {}

QStringList RelayedClient::queriesOf(const QString &apiPath) const
{
    QStringList out;
    const QString wanted = QStringLiteral("/api/v1") + apiPath;
    for (const QString &request : relay.requests()) {
        // The host is only filler that makes the logged target an absolute URL.
        const QUrl url(QStringLiteral("http://shop") + request.section(QLatin1Char(' '), 1));
        if (url.path() == wanted)
            out << url.query(QUrl::FullyDecoded);
    }
    return out;
}

} // namespace shop::test
