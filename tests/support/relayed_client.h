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

    DemoServer server;
    quint16 port = freePort();
    CountingProxy relay{server.port()};
    bool relaying = relay.listen(port);
    QTemporaryDir dir;
    ShopApp app;

    // The query of every request the client made for `apiPath` (under
    // /api/v1, e.g. "/catalog/categories/kuhnya"), in order.
    QStringList queriesOf(const QString &apiPath) const;
};

} // namespace shop::test
