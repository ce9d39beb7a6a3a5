#pragma once
// The last-seen catalogue on disk: the raw JSON body of each catalogue GET,
// under its request (path and query), with the time it arrived. One SQLite
// file in a folder of the cache, bounded in entries and bytes (the oldest
// answers go first), marked with a format version: a file of another version
// is emptied rather than misread, and a file that cannot be read as a store
// is replaced by an empty one, with a warning. Each write is one transaction,
// so a crash leaves either the old answer or the new one.
//
// Only answers that are the same for every shopper belong here: never an
// order, an address, a profile, a cart or anything else that names a shopper.
#include "core/state/last_seen.h"

#include <QByteArray>
#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <optional>

namespace shop {

// Warnings about the store: a file dropped, an answer that no longer reads.
Q_DECLARE_LOGGING_CATEGORY(lcCatalogStore)

// How much the store keeps; past either limit the oldest answers go.
struct CatalogStoreLimits {
    int maxEntries = 2000;
    qint64 maxBytes = 20 * 1024 * 1024;
};

class CatalogStore {
public:
    using Limits = CatalogStoreLimits;
    struct Entry {
        QByteArray body;
        QDateTime savedAt;
        QByteArray digest;
    };
    // The format of the file; a file written with another one is emptied.
    static constexpr int formatVersion = 1;

    // The store's file is `catalog.sqlite` in `folder` (made if missing).
    explicit CatalogStore(QString folder, Limits limits = {});
    ~CatalogStore();
    CatalogStore(const CatalogStore &) = delete;
    CatalogStore &operator=(const CatalogStore &) = delete;

    // "catalog" in the user's cache folder.
    static QString defaultFolder();
    QString filePath() const { return m_file; }

    std::optional<Entry> read(const QString &key);
    // The digest of the stored body under `key`, without reading the body.
    QByteArray digestOf(const QString &key);
    // Keeps `body` under `key` with the time now, then drops the oldest
    // entries past the limits.
    void write(const QString &key, const QByteArray &body);
    static QByteArray digestFor(const QByteArray &body);

private:
    bool ensureOpen();
    bool prepareSchema();
    void trim();
    void fail(const char *what);

    QString m_folder;
    QString m_file;
    QString m_connection;
    Limits m_limits;
    bool m_open = false;
    bool m_broken = false; // gave up for this run: every read is empty
};

} // namespace shop
