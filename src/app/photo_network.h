#pragma once
// Where the windows' pictures come from: the QML engine's network access
// (photos, banners, category images) goes through managers of its own,
// separate from the API client's, that never carry the shopper's token. Their
// answers are kept on disk in the user's cache folder ("photos", bounded,
// least recently used dropped first) and honour the shop's Cache-Control and
// validators, so a photo is fetched once and answered from disk on the next
// run. Only web addresses load: https anywhere, plain http from the shop's
// own site; anything else is answered with an error and the view shows its
// fallback.
#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <QUrl>

namespace shop {

inline constexpr qint64 kPhotoCacheBytes = 200LL * 1024 * 1024;

// <XDG cache folder of the application>/photos.
QString photoCacheDir();

// A manager of the picture loads: its disk cache in `cacheDir` (none when
// empty), at most `maxBytes` large, loading only what mayLoadPicture allows
// for `site`.
class PhotoNetworkManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    PhotoNetworkManager(const QUrl &site, const QString &cacheDir, qint64 maxBytes, QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoing) override;

private:
    QUrl m_site;
    // Downloads under way, by address: every load of a picture shares one,
    // and it is carried to its end even when all of them give up (a tile
    // scrolled past before its photo came), so that the picture reaches the
    // disk cache and is not asked for again.
    QHash<QUrl, QPointer<QObject>> m_downloads;
};

// Made once per engine; the engine asks it for a manager for each thread
// that loads (the picture reader has its own), so create() is reentrant.
class PhotoNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    PhotoNetworkFactory(const QUrl &site, const QString &cacheDir, qint64 maxBytes = kPhotoCacheBytes);
    QNetworkAccessManager *create(QObject *parent) override;

private:
    const QUrl m_site;
    const QString m_cacheDir;
    const qint64 m_maxBytes;
};

} // namespace shop
