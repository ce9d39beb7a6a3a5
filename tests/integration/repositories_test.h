#pragma once
// The repositories against a recording server on loopback: what each call
// puts on the wire, and how each answer shape comes back.
#include "await.h"
#include "core/api_client.h"
#include "recording_server.h"

#include <QTest>
#include <functional>
#include <memory>

namespace shop::test {

// One API client aimed at a fresh recording server.
class RepositoryFixture {
public:
    bool start()
    {
        server = std::make_unique<RecordingServer>();
        if (!server->start())
            return false;
        api = std::make_unique<ApiClient>(QUrl(server->baseUrl().toString() + QStringLiteral("/api/v1")),
                                          ApiClient::TokenReader{});
        return true;
    }
    void answer(const QByteArray &body, int status = 200) { server->enqueue(CannedResponse::json(status, body)); }
    const RecordedRequest &only() const
    {
        if (server->requests().size() != 1)
            QTest::qFail("expected exactly one request", __FILE__, __LINE__);
        return server->requests().constLast();
    }

    std::unique_ptr<RecordingServer> server;
    std::unique_ptr<ApiClient> api;
};

// Runs `call` and reports whether it failed with a DataFormatError; any other
// exception escapes.
inline bool failsWithFormatError(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DataFormatError &) {
        return true;
    }
    return false;
}

// A table row: the request a call must send. The path is below "/api/v1".
#define SHOP_CHECK_REQUEST(request, wantMethod, wantPath, wantQuery, wantBody)                                 \
    do {                                                                                                       \
        QCOMPARE((request).method, QByteArray(wantMethod));                                                   \
        QCOMPARE((request).path, QByteArray("/api/v1") + QByteArray(wantPath));                               \
        QCOMPARE((request).query, QByteArray(wantQuery));                                                     \
        QCOMPARE((request).body, QByteArray(wantBody));                                                       \
        QCOMPARE((request).hasHeader("content-type"), !QByteArray(wantBody).isEmpty());                       \
    } while (false)

} // namespace shop::test
