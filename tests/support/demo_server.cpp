/*
 * Runs the demo shop as a child process for the life of one object. The constructor does the whole
 * start: it launches the program, then reads its output until a line names the port it listens on.
 * Success leaves a running process and a port; failure leaves no process and a text in m_error.
 * The accessors rest on that state, and stop may be called at any time.
 */
#include "demo_server.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace shop::test {

DemoServer::DemoServer(const QStringList &extraArguments, int startTimeoutMs)
{
    const QString program = qEnvironmentVariable("SHOP_DEMO_SERVER");
    if (program.isEmpty()) {
        m_error = QStringLiteral("SHOP_DEMO_SERVER is not set (ctest sets it to the built shop-demo-server)");
        return;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory");
        return;
    }
    m_process = std::make_unique<QProcess>();
    // The server's complaints go to the test's own log; its stdout is read here.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setReadChannel(QProcess::StandardOutput);
    m_process->start(program, QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataFile()}
                                  + extraArguments);
    if (!m_process->waitForStarted(startTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(program, m_process->errorString());
        m_process.reset();
        return;
    }

    static const QRegularExpression line(QStringLiteral("^shop-demo-server listening on http://127\\.0\\.0\\.1:(\\d+)\\s*$"));
    QDeadlineTimer deadline(startTimeoutMs);
    QByteArray seen;
    while (!deadline.hasExpired()) {
        // The wait can end with half a line; the inner loop then reads nothing and the next pass
        // waits again. A failed wait ends the loop early only when the process is no longer
        // running.
        if (!m_process->canReadLine() && !m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (m_process->state() != QProcess::Running)
                break;
            continue;
        }
        while (m_process->canReadLine()) {
            const QByteArray text = m_process->readLine();
            seen += text;
            // readLine keeps the newline, which the end of the pattern allows for: a line ending
            // in ":43127" gives port 43127.
            const auto match = line.match(QString::fromUtf8(text));
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return;
            }
        }
    }
    // Put together before stop, which destroys the process whose state and exit code are read
    // here.
    m_error = m_process->state() == QProcess::Running
        ? QStringLiteral("the server did not report its port in time; it printed: %1").arg(QString::fromUtf8(seen))
        : QStringLiteral("the server exited with code %1; it printed: %2").arg(m_process->exitCode()).arg(QString::fromUtf8(seen));
    stop();
}

DemoServer::~DemoServer() { stop(); }

void DemoServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    // With the pointer empty, a second call returns at once and isRunning is false, though m_port
    // keeps its number.
    m_process.reset();
}

bool DemoServer::isRunning() const { return m_process && m_port != 0 && m_process->state() == QProcess::Running; }

QUrl DemoServer::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

QUrl DemoServer::apiUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_port)); }

QString DemoServer::dataFile() const { return m_dir.filePath(QStringLiteral("demo-shop.sqlite")); }

qint64 DemoServer::processId() const { return isRunning() ? m_process->processId() : 0; }

} // namespace shop::test
