// The managers the QML engine loads pictures through, against the real demo
// shop behind a relay that counts requests: a photo comes over the network
// once and is answered from the disk cache afterwards (also when the loads
// that asked gave up), also by a manager of
// a later run on the same folder; the token never goes with a picture (seen
// by a recording server); and
// addresses that are not the shop's web pictures are refused without a
// request leaving the machine.
#include "app/photo_network.h"
#include "counting_proxy.h"
#include "demo_server.h"
#include "recording_server.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace shop;
using namespace shop::test;

namespace {

struct Answer {
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    int status = 0;
    bool fromDisk = false;
    QByteArray body;
};

// GET `url` through `manager`, waiting at most 10 s.
Answer fetch(QNetworkAccessManager &manager, const QUrl &url, const QByteArray &authorization = {})
{
    QNetworkRequest request(url);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    // A refusal reports itself on the next turn of events.
    QTest::qWait(10);
    Answer a;
    a.error = reply->error();
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.fromDisk = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    a.body = reply->readAll();
    return a;
}

int requestsFor(const CountingProxy &relay, const QString &path)
{
    return int(relay.requests().count(QStringLiteral("GET ") + path));
}

} // namespace

class PhotoNetworkTest : public QObject {
    Q_OBJECT

    DemoServer server;
    quint16 port = 0;
    CountingProxy relay{server.port()};
    QUrl site;

    QUrl photo(const QString &path) const { return QUrl(site.toString() + path); }

private slots:
    void initTestCase()
    {
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        QVERIFY(relay.listen(0));
        port = relay.port();
        site = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    void init() { relay.reset(); }

    void aPhotoIsFetchedOnceAndThenAnsweredFromDisk()
    {
        QTemporaryDir cache;
        const QString path = QStringLiteral("/media/products/80/1-medium.jpg");
        QByteArray first;
        {
            PhotoNetworkManager manager(site, cache.path(), kPhotoCacheBytes);
            const Answer a = fetch(manager, photo(path));
            QCOMPARE(a.error, QNetworkReply::NoError);
            QCOMPARE(a.status, 200);
            QVERIFY(!a.fromDisk);
            QVERIFY(a.body.startsWith("\xFF\xD8")); // a JPEG
            first = a.body;
            const Answer again = fetch(manager, photo(path));
            QVERIFY(again.fromDisk);
            QCOMPARE(again.body, first);
        }
        // A later run on the same folder: the photo is still fresh on disk.
        PhotoNetworkManager nextRun(site, cache.path(), kPhotoCacheBytes);
        const Answer kept = fetch(nextRun, photo(path));
        QCOMPARE(kept.error, QNetworkReply::NoError);
        QVERIFY(kept.fromDisk);
        QCOMPARE(kept.body, first);
        QCOMPARE(requestsFor(relay, path), 1);
    }

    // Loads of one address share a download, which goes on when they give
    // up (a tile scrolled past): the next load is answered from disk.
    void aLoadGivenUpStillKeepsThePhoto()
    {
        QTemporaryDir cache;
        const QString path = QStringLiteral("/media/products/94/1-medium.jpg");
        PhotoNetworkManager manager(site, cache.path(), kPhotoCacheBytes);
        std::unique_ptr<QNetworkReply> first(manager.get(QNetworkRequest(photo(path))));
        std::unique_ptr<QNetworkReply> second(manager.get(QNetworkRequest(photo(path))));
        first->abort();
        first.reset();
        second.reset();
        QTRY_COMPARE(requestsFor(relay, path), 1);
        QTest::qWait(300); // the answer arrives and is kept
        const Answer later = fetch(manager, photo(path));
        QCOMPARE(later.error, QNetworkReply::NoError);
        QVERIFY(later.fromDisk);
        QVERIFY(later.body.startsWith("\xFF\xD8"));
        QCOMPARE(requestsFor(relay, path), 1);
    }

    // Even when a caller puts it on the request, as a mistake elsewhere might.
    void theTokenNeverGoesWithAPicture()
    {
        RecordingServer shop;
        QVERIFY(shop.start());
        shop.enqueue({200, QByteArray("\xFF\xD8 not really a photo"), "image/jpeg"});
        QTemporaryDir cache;
        PhotoNetworkManager manager(shop.baseUrl(), cache.path(), kPhotoCacheBytes);
        const Answer a = fetch(manager, QUrl(shop.baseUrl().toString() + QStringLiteral("/media/p.jpg")), "Bearer secret");
        QCOMPARE(a.error, QNetworkReply::NoError);
        QCOMPARE(shop.requests().size(), 1);
        QVERIFY(!shop.requests().first().hasHeader("Authorization"));
    }

    void onlyTheShopsWebPicturesLoad_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("a local file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,iVBORw0KGgo=");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/p.jpg");
        QTest::newRow("plain http to another origin") << QStringLiteral("http://127.0.0.2:%1/media/products/80/1-medium.jpg");
        QTest::newRow("plain http on another port of the host") << QStringLiteral("http://127.0.0.1:%2/media/products/80/1-medium.jpg");
    }
    void onlyTheShopsWebPicturesLoad()
    {
        QFETCH(QString, address);
        QTemporaryDir cache;
        PhotoNetworkManager manager(site, cache.path(), kPhotoCacheBytes);
        const QUrl url(address.contains(QLatin1String("%2")) ? address.arg(server.port()) : address.contains(QLatin1String("%1")) ? address.arg(port) : address);
        const Answer a = fetch(manager, url);
        QCOMPARE(a.error, QNetworkReply::ContentAccessDenied);
        QVERIFY(a.body.isEmpty());
        QVERIFY2(relay.requests().isEmpty(), qPrintable(relay.requests().join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(PhotoNetworkTest)
#include "photo_network_test.moc"
