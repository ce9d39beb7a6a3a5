#pragma once
// Starts the real demo shop (the binary named by SHOP_DEMO_SERVER, which ctest
// sets) on a free loopback port with a fresh database, and stops it again.
//
//   shop::test::DemoServer server;                 // or DemoServer({"--chat-delay-ms", "100"})
//   QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
//   ApiClient api(server.apiUrl(), …);
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace shop::test {

class DemoServer {
public:
    // Starts at once and waits (at most `startTimeoutMs`) until the server
    // says where it listens.
    explicit DemoServer(const QStringList &extraArguments = {}, int startTimeoutMs = 10000);
    ~DemoServer();
    DemoServer(const DemoServer &) = delete;
    DemoServer &operator=(const DemoServer &) = delete;

    bool isRunning() const;
    // Why the start failed (empty when it did not).
    QString errorText() const { return m_error; }
    quint16 port() const { return m_port; }
    // The site, "http://127.0.0.1:<port>", and the API under it.
    QUrl baseUrl() const;
    QUrl apiUrl() const;
    QString dataFile() const;
    // The server process's id (0 when it is not running).
    qint64 processId() const;

    // Stops the server (the destructor does it too).
    void stop();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace shop::test
