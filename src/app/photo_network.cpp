#include "photo_network.h"

#include "core/url_policy.h"

#include <QDir>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>

namespace shop {

namespace {

// The answer to an address that may not be loaded: an error at once, with
// nothing read from anywhere.
class RefusedReply : public QNetworkReply {
public:
    RefusedReply(const QNetworkRequest &request, QNetworkAccessManager::Operation op, QObject *parent) : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly);
        setError(ContentAccessDenied, QStringLiteral("Картинка не с сайта магазина."));
        setFinished(true);
        // Reported once the caller has connected to the reply.
        QTimer::singleShot(0, this, [this] {
            emit errorOccurred(ContentAccessDenied);
            emit finished();
        });
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

QString photoCacheDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("photos"));
}

PhotoNetworkManager::PhotoNetworkManager(const QUrl &site, const QString &cacheDir, qint64 maxBytes, QObject *parent)
    : QNetworkAccessManager(parent), m_site(site)
{
    if (!cacheDir.isEmpty()) {
        auto *cache = new QNetworkDiskCache(this);
        cache->setCacheDirectory(cacheDir);
        // Past the bound, expire() drops the least recently used answers.
        cache->setMaximumCacheSize(maxBytes);
        setCache(cache);
    }
}

QNetworkReply *PhotoNetworkManager::createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoing)
{
    if (op != GetOperation || !mayLoadPicture(request.url(), m_site))
        return new RefusedReply(request, op, this);
    // Kept answers are used while fresh and revalidated once stale (the
    // default load control); the token never goes with a picture.
    QNetworkRequest own(request);
    own.setRawHeader("Authorization", QByteArray());
    return QNetworkAccessManager::createRequest(op, own, outgoing);
}

PhotoNetworkFactory::PhotoNetworkFactory(const QUrl &site, const QString &cacheDir, qint64 maxBytes)
    : m_site(site), m_cacheDir(cacheDir), m_maxBytes(maxBytes)
{
}

QNetworkAccessManager *PhotoNetworkFactory::create(QObject *parent)
{
    return new PhotoNetworkManager(m_site, m_cacheDir, m_maxBytes, parent);
}

} // namespace shop
