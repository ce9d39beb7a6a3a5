#include "photo_network.h"

#include "core/url_policy.h"

#include <QDir>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstring>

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

// What one load of a picture receives: the answer of the shared download
// when it ends, or an error at once when the load is given up.
class SharedReply : public QNetworkReply {
public:
    SharedReply(const QNetworkRequest &request, QObject *parent) : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
    }

    void finishFrom(QNetworkReply *source, const QByteArray &body)
    {
        if (isFinished())
            return;
        for (const auto attribute : {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
                                     QNetworkRequest::SourceIsFromCacheAttribute,
                                     QNetworkRequest::RedirectionTargetAttribute})
            setAttribute(attribute, source->attribute(attribute));
        for (const auto &[name, value] : source->rawHeaderPairs())
            setRawHeader(name, value);
        m_body = body;
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (source->error() != NoError)
            setError(source->error(), source->errorString());
        setFinished(true);
        emit metaDataChanged();
        emit downloadProgress(m_body.size(), m_body.size());
        if (!m_body.isEmpty())
            emit readyRead();
        if (error() != NoError)
            emit errorOccurred(error());
        emit finished();
    }

    void abort() override
    {
        if (isFinished())
            return;
        setError(OperationCanceledError, QStringLiteral("Загрузка отменена."));
        setFinished(true);
        emit errorOccurred(OperationCanceledError);
        emit finished();
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(m_body.size()) - m_read);
        if (n <= 0)
            return isFinished() ? -1 : 0;
        std::memcpy(data, m_body.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_read = 0;
};

// One download of a picture and the loads waiting for it.
class SharedDownload : public QObject {
public:
    SharedDownload(QNetworkReply *reply, QObject *parent) : QObject(parent), m_reply(reply)
    {
        connect(reply, &QNetworkReply::readyRead, this, [this] { m_body += m_reply->readAll(); });
        connect(reply, &QNetworkReply::finished, this, [this] {
            m_done = true;
            m_body += m_reply->readAll();
            for (const QPointer<SharedReply> &load : std::as_const(m_waiting)) {
                if (load)
                    load->finishFrom(m_reply, m_body);
            }
            m_reply->deleteLater();
            deleteLater();
        });
    }
    void add(SharedReply *load) { m_waiting << load; }
    // Ended: a later load asks anew (and is answered from the disk cache).
    bool done() const { return m_done; }

private:
    QNetworkReply *m_reply;
    bool m_done = false;
    QByteArray m_body;
    QList<QPointer<SharedReply>> m_waiting;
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
    // A redirect comes back to the loader, whose next request passes the
    // same rule; followed here, it could lead off the site.
    own.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    auto *load = new SharedReply(request, this);
    auto *download = static_cast<SharedDownload *>(m_downloads.value(request.url()).data());
    if (!download || download->done()) {
        // The ended downloads' places go before the table grows.
        m_downloads.removeIf([](const auto &entry) {
            return !entry.value() || static_cast<SharedDownload *>(entry.value().data())->done();
        });
        download = new SharedDownload(QNetworkAccessManager::createRequest(op, own, outgoing), this);
        m_downloads.insert(request.url(), download);
    }
    download->add(load);
    return load;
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
