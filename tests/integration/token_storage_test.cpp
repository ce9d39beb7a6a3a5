// TokenStorage against the real Secret Service that scripts/test starts (a
// private gnome-keyring on a private D-Bus). Each run uses its own service
// name, so it never touches another run's or the program's own entry.
//
// The failure cases run this same binary as a child whose session bus address
// points nowhere: the keychain is then truly unreachable, as on a machine
// without one.
#include "core/token_storage.h"
#include "await.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <cstdio>

using namespace shop;
using shop::test::await;

namespace {

QString uniqueService() { return QStringLiteral("shop-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Collects every message logged while it lives, to prove the token is never
// among them.
// What the keychain itself holds: the process's remembered value is
// forgotten first, so the read goes to the Secret Service.
std::optional<QString> readStored(const TokenStorage &storage)
{
    TokenStorage::forgetKnown();
    return await(storage.read());
}

class LogCapture {
public:
    LogCapture() { s_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    static QStringList messages;

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { messages << message; }
    static inline QtMessageHandler s_previous = nullptr;
};
QStringList LogCapture::messages;

// The child's side of the unreachable-keychain cases: one line per operation.
int probeUnreachableKeychain()
{
    TokenStorage storage(uniqueService());
    auto report = [](const char *operation, const QString &outcome) {
        std::printf("%s=%s\n", operation, outcome.toUtf8().constData());
        std::fflush(stdout);
    };
    auto failureOf = [](auto task) -> QString {
        try {
            await(std::move(task), 20000);
            return QStringLiteral("ok");
        } catch (const TokenStorageError &e) {
            const bool sameText = errorText(e) == e.message();
            return QStringLiteral("TokenStorageError status:%1 errorText:%2 message:%3")
                .arg(e.statusCode() ? QStringLiteral("some") : QStringLiteral("none"),
                     sameText ? QStringLiteral("same") : QStringLiteral("different"), e.message());
        } catch (const std::exception &e) {
            return QStringLiteral("other:") + QString::fromUtf8(e.what());
        }
    };
    const std::optional<QString> token = await(storage.read(), 20000);
    report("read", token ? QStringLiteral("some") : QStringLiteral("none"));
    report("write", failureOf(storage.write(QStringLiteral("probe-token"))));
    report("clear", failureOf(storage.clear()));
    return 0;
}

} // namespace

class TokenStorageTest : public QObject {
    Q_OBJECT

    QString service;

private slots:
    void init() { service = uniqueService(); }
    void cleanup()
    {
        // Leaves the keyring as it was found.
        await(TokenStorage(service).clear());
    }

    void nothingStoredReadsAsNone()
    {
        QCOMPARE(readStored(TokenStorage(service)), std::nullopt);
    }

    void writeReplacesAndReadsBack_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("plain") << "tok-1" << "tok-2";
        QTest::newRow("id and secret") << "17|Xb9fQ2mZk0aLr8TwYc3VnP5sJ1uH6dE4gK7iO0qR" << "18|short";
        QTest::newRow("long token") << QString(512, u'a') << QString(300, u'b');
        QTest::newRow("non-ascii") << "токен-ключ ✓" << "plain";
    }
    void writeReplacesAndReadsBack()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        LogCapture::messages.clear();
        {
            LogCapture capture;
            TokenStorage storage(service);
            await(storage.write(first));
            QCOMPARE(readStored(storage), std::optional<QString>(first));
            await(storage.write(second));
            // A second instance is a restarted program: it sees the same entry.
            QCOMPARE(readStored(TokenStorage(service)), std::optional<QString>(second));
        }
        for (const QString &message : std::as_const(LogCapture::messages)) {
            QVERIFY2(!message.contains(first) && !message.contains(second), "the token reached the log");
        }
    }

    void clearRemovesAndMayRepeat()
    {
        TokenStorage storage(service);
        await(storage.write(QStringLiteral("to-be-cleared")));
        await(storage.clear());
        QCOMPARE(readStored(storage), std::nullopt);
        await(storage.clear()); // nothing left to delete: still no failure
        QCOMPARE(readStored(storage), std::nullopt);
    }

    void servicesAreSeparate()
    {
        const QString other = uniqueService();
        await(TokenStorage(service).write(QStringLiteral("mine")));
        QCOMPARE(readStored(TokenStorage(other)), std::nullopt);
        await(TokenStorage(other).clear());
        QCOMPARE(readStored(TokenStorage(service)), std::optional<QString>(QStringLiteral("mine")));
    }

    void unreachableKeychain()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SHOP_TOKEN_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + QDir::tempPath() + QStringLiteral("/no-such-bus-") + service);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);

        QMap<QString, QString> outcome;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                outcome.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        }
        QCOMPARE(outcome.value("read"), QStringLiteral("none"));
        for (const char *operation : {"write", "clear"}) {
            const QString failure = outcome.value(operation);
            QVERIFY2(failure.startsWith(QStringLiteral("TokenStorageError status:none errorText:same message:")),
                     qPrintable(QStringLiteral("%1: %2").arg(operation, failure)));
            const QString message = failure.section(QStringLiteral("message:"), 1);
            QVERIFY2(message.contains(QRegularExpression(QStringLiteral("[а-яА-ЯёЁ]{3}"))), qPrintable(message));
        }
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("SHOP_TOKEN_PROBE"))
        return probeUnreachableKeychain();
    TokenStorageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "token_storage_test.moc"
