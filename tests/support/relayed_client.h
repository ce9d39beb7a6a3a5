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

struct RelayedClient {
    DemoServer server;
    quint16 port = freePort();
    CountingProxy relay{server.port()};
    bool relaying = relay.listen(port);
    QTemporaryDir dir;
    ShopApp app{clientConfig(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)), dir)};
};

} // namespace shop::test
