#pragma once
// What every state test builds its AppScope from: a preferences file in a
// temporary directory and a keychain service of its own (removed again at the
// end), so that no test shares state with another or with the program.
#include "core/local_store.h"
#include "core/token_storage.h"
#include "providers/app_scope.h"
#include "await.h"
#include "recording_server.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>

namespace shop::test {

struct StateFixture {
    QTemporaryDir dir;
    QString service = QStringLiteral("shop-state-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    ~StateFixture()
    {
        try {
            await(TokenStorage(service).clear());
        } catch (...) {
        }
    }

    QString settingsFile() const { return dir.filePath(QStringLiteral("prefs.conf")); }
    LocalStore store() const { return LocalStore(settingsFile()); }
    TokenStorage tokens() const { return TokenStorage(service); }
    // What the keychain itself holds for this test's service: the process's
    // remembered token is forgotten first, so the read reaches the Secret
    // Service rather than echoing what the program last wrote.
    std::optional<QString> storedToken() const
    {
        TokenStorage::forgetKnown();
        return await(tokens().read());
    }

    // Failed loads are not retried unless a test asks for it, so that the
    // requests a test counts are the ones it caused; the chat polls quickly.
    AppConfig config(const QUrl &apiUrl, int chatPollMs = 40) const
    {
        AppConfig config;
        config.apiUrl = apiUrl.toString();
        config.settingsFile = settingsFile();
        config.catalogStoreDir = dir.filePath(QStringLiteral("catalog"));
        config.keychainService = service;
        config.retry = RetryPolicy{10, 40, 0};
        config.chatPollIntervalMs = chatPollMs;
        config.chatIdlePollIntervalMs = chatPollMs;
        // Nothing runs in the background that a test did not ask for.
        config.orderPollIntervalMs = 0;
        config.chatInBackground = false;
        return config;
    }
};

// A JSON text in one canonical spelling, so that request bodies compare as
// texts (key order kept).
inline QString jsonText(const QByteArray &body) { return QString::fromStdString(Json::parse(body.toStdString(), nullptr, false).dump()); }

// An API address on loopback where nothing listens.
inline QUrl unreachableApiUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
}

// A shop whose answers a test writes, by method and path below "/api/v1", on
// a RecordingServer: for the tests that must count what the client sent, or
// must make the shop refuse. Anything unscripted is answered 404.
class ScriptedShop {
public:
    using Answer = std::function<CannedResponse(const RecordedRequest &)>;

    ScriptedShop()
    {
        m_started = server.start();
        server.setHandler([this](const RecordedRequest &request) {
            const auto it = m_routes.constFind(request.method + ' ' + pathOf(request));
            return it == m_routes.cend() ? CannedResponse::json(404, R"({"message":"Не найдено."})") : it.value()(request);
        });
    }
    bool started() const { return m_started; }
    QUrl apiUrl() const { return QUrl(server.baseUrl().toString() + QStringLiteral("/api/v1")); }

    void on(const QByteArray &method, const QByteArray &path, Answer answer) { m_routes.insert(method + ' ' + path, answer); }
    void on(const QByteArray &method, const QByteArray &path, int status, const QByteArray &body)
    {
        on(method, path, [status, body](const RecordedRequest &) { return CannedResponse::json(status, body); });
    }

    static QByteArray pathOf(const RecordedRequest &request)
    {
        static const QByteArray prefix = "/api/v1";
        return request.path.startsWith(prefix) ? request.path.mid(prefix.size()) : request.path;
    }
    // "METHOD /path" of every request so far, in the order they arrived.
    QByteArrayList calls() const
    {
        QByteArrayList out;
        for (const RecordedRequest &request : server.requests())
            out << request.method + ' ' + pathOf(request);
        return out;
    }
    qsizetype count(const QByteArray &call) const { return calls().count(call); }
    // The requests for one "METHOD /path".
    QList<RecordedRequest> requestsFor(const QByteArray &call) const
    {
        QList<RecordedRequest> out;
        for (const RecordedRequest &request : server.requests()) {
            if (request.method + ' ' + pathOf(request) == call)
                out << request;
        }
        return out;
    }

    RecordingServer server;

private:
    bool m_started = false;
    QHash<QByteArray, Answer> m_routes;
};

} // namespace shop::test
