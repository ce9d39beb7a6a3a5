/*
 * Points the client at a relay on a port picked first, since the shop, the relay and the client's
 * configuration are all built from it, and filters the relay's request list for the tests.
 */
#include "relayed_client.h"

#include <QTcpServer>

namespace shop::test {

quint16 freePort()
{
    QTcpServer probe;
    // Port 0 lets the system pick one; the probe releases it on return, so the number is free but
    // not reserved.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

namespace {

AppConfig relayedConfig(quint16 port, const QTemporaryDir &dir, const QString &startRoute,
                        const QString &photoCacheDir = QString())
{
    AppConfig config = clientConfig(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)), dir);
    if (!startRoute.isEmpty())
        config.startRoute = startRoute;
    if (!photoCacheDir.isEmpty())
        config.photoCacheDir = photoCacheDir;
    return config;
}

} // namespace

RelayedClient::RelayedClient(const QString &startRoute) : app(relayedConfig(port, dir, startRoute)) {}

RelayedClient::RelayedClient(const QString &startRoute, quint16 laterPort, const QString &photoCacheDir)
    : port(laterPort != 0 ? laterPort : freePort()), app(relayedConfig(port, dir, startRoute, photoCacheDir))
{
}

QStringList RelayedClient::photoRequests() const
{
    QStringList out;
    for (const QString &request : relay.requests()) {
        // Not the test's own look at the shop's picture (photo_check.h).
        if (request.startsWith(QLatin1String("GET /media/")) && !request.contains(QLatin1Char('?')))
            out << request.section(QLatin1Char(' '), 1);
    }
    return out;
}

QStringList RelayedClient::queriesOf(const QString &apiPath) const
{
    QStringList out;
    const QString wanted = QStringLiteral("/api/v1") + apiPath;
    for (const QString &request : relay.requests()) {
        // A request reads as method, space, path; the made-up host only completes the URL, so that
        // QUrl can split path from query.
        const QUrl url(QStringLiteral("http://shop") + request.section(QLatin1Char(' '), 1));
        if (url.path() == wanted)
            out << url.query(QUrl::FullyDecoded);
    }
    return out;
}

} // namespace shop::test
