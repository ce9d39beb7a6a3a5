#pragma once
// The demo shop behind a relay that counts every request, and the client
// against the relay: a test sees each request the client makes.
#include "app/shop_app.h"
#include "client_config.h"
#include "counting_proxy.h"
#include "demo_server.h"

#include <QTemporaryDir>

namespace shop::test {

// A loopback port free at the time of asking.
quint16 freePort();

// The client opens on `startRoute` when one is given, else on the home screen.
struct RelayedClient {
    explicit RelayedClient(const QString &startRoute = QString());
    // A client with its photos kept in `photoCacheDir` (as the program keeps
    // them in the user's cache), its relay on `port` (0: a free one), so that
    // a later run can stand where an earlier one did.
    RelayedClient(const QString &startRoute, quint16 port, const QString &photoCacheDir);

    // The shop gives its pictures' addresses on the relay too, so that the
    // client loads them from the site it talks to and the relay counts them.
    quint16 port = freePort();
    DemoServer server{{QStringLiteral("--site-url"), QStringLiteral("http://127.0.0.1:%1").arg(port)}};
    CountingProxy relay{server.port()};
    bool relaying = relay.listen(port);
    QTemporaryDir dir;
    ShopApp app;

    // The query of every request the client made for `apiPath` (under
    // /api/v1, e.g. "/catalog/categories/kuhnya"), in order.
    QStringList queriesOf(const QString &apiPath) const;
    // The path of every photo request the client made, in order (without
    // the test's own reference fetches, which carry a query).
    QStringList photoRequests() const;
};

} // namespace shop::test
