/*
 * Keeps answer bodies by key in an SQLite file, each with its digest and time of saving. Reads and
 * writes first go through ensureOpen, which opens the file on first use, checks it and replaces it
 * when it cannot be used. Each write also trims the table to the limits. Failures are logged
 * rather than thrown, so a caller sees a broken store as one that holds nothing.
 */
#include "core/catalog_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <atomic>

namespace shop {

Q_LOGGING_CATEGORY(lcCatalogStore, "shop.catalogstore")

namespace {
// Numbers the connection names. Qt registers connections by name for the whole process, and adding
// one under a taken name would replace the other store's connection.
std::atomic<int> storeConnections{0};
}

CatalogStore::CatalogStore(QString folder, Limits limits)
    : m_folder(std::move(folder)), m_file(QDir(m_folder).filePath(QStringLiteral("catalog.sqlite"))),
      m_connection(QStringLiteral("catalog-store-%1").arg(storeConnections++)), m_limits(limits)
{
}

CatalogStore::~CatalogStore()
{
    // A store that was never used has no connection to remove. The temporary handle in the close
    // call is gone before removeDatabase runs, which Qt requires: no handle may still refer to the
    // connection.
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QString CatalogStore::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("catalog"));
}

QByteArray CatalogStore::digestFor(const QByteArray &body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha1);
}

void CatalogStore::fail(const char *what)
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    qCWarning(lcCatalogStore).noquote() << "catalogue store" << m_file << what << db.lastError().text();
}

bool CatalogStore::ensureOpen()
{
    if (m_open)
        return true;
    // Once both attempts have failed, later calls give up here without touching the disk again.
    if (m_broken)
        return false;
    QDir().mkpath(m_folder);
    // A file that is not a store of ours (damaged, another format that SQLite
    // cannot read) is replaced once by an empty one; what it held is only a
    // copy of what the shop sends anyway.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt finds the connection already registered and reuses it.
        QSqlDatabase db = QSqlDatabase::contains(m_connection)
                              ? QSqlDatabase::database(m_connection, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_file);
        if (db.open() && prepareSchema()) {
            m_open = true;
            return true;
        }
        qCWarning(lcCatalogStore).noquote() << "catalogue store" << m_file << "unreadable, started empty:"
                                            << db.lastError().text();
        // The file is closed before it is deleted. Its journal goes too, or SQLite could take the
        // leftover for an unfinished transaction of the new file.
        db.close();
        QFile::remove(m_file);
        QFile::remove(m_file + QStringLiteral("-journal"));
    }
    m_broken = true;
    return false;
}

bool CatalogStore::prepareSchema()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return false;
    // SQLite reports 0 for a file whose version was never set, so a new file takes the same path
    // as a foreign format, only without the warning.
    const int version = q.value(0).toInt();
    if (version != formatVersion) {
        // Another format (or a new file): nothing in it is read.
        if (version != 0)
            qCWarning(lcCatalogStore) << "catalogue store of format" << version << "dropped";
        if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS answers")))
            return false;
    }
    // An existing table is left as it is, so a change to these columns needs a new formatVersion
    // to have the old table dropped.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS answers (key TEXT PRIMARY KEY NOT NULL, body BLOB NOT NULL, "
                               "digest BLOB NOT NULL, size INTEGER NOT NULL, saved_at INTEGER NOT NULL)")))
        return false;
    if (!q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_age ON answers (saved_at)")))
        return false;
    // Stamped only after the table and index exist: if setup stops earlier, the next open sees the
    // old version and starts over.
    if (version != formatVersion && !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(formatVersion)))
        return false;
    // A last check that the file is whole: reading a damaged page fails here
    // rather than in the middle of a screen's load.
    return q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() && q.value(0).toString() == QLatin1String("ok");
}

// None stands for a missing key, a failed query and a store that cannot be opened alike.
std::optional<CatalogStore::Entry> CatalogStore::read(const QString &key)
{
    if (!ensureOpen())
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT body, digest, saved_at FROM answers WHERE key = ?"));
    q.addBindValue(key);
    if (!q.exec()) {
        fail("read failed:");
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return Entry{q.value(0).toByteArray(), QDateTime::fromMSecsSinceEpoch(q.value(2).toLongLong()),
                 q.value(1).toByteArray()};
}

// Fetches the digest without loading the body, for comparing with digestFor of a new body. Empty
// when there is no entry or it cannot be read.
QByteArray CatalogStore::digestOf(const QString &key)
{
    if (!ensureOpen())
        return {};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT digest FROM answers WHERE key = ?"));
    q.addBindValue(key);
    if (!q.exec()) {
        fail("read failed:");
        return {};
    }
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

void CatalogStore::write(const QString &key, const QByteArray &body)
{
    if (!ensureOpen())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // The new entry and the removals made by trim are committed together.
    db.transaction();
    QSqlQuery q(db);
    // Writing an existing key replaces its row and renews saved_at, so the entry counts as the
    // newest again.
    q.prepare(QStringLiteral("INSERT INTO answers (key, body, digest, size, saved_at) VALUES (?, ?, ?, ?, ?) "
                             "ON CONFLICT (key) DO UPDATE SET body = excluded.body, digest = excluded.digest, "
                             "size = excluded.size, saved_at = excluded.saved_at"));
    q.addBindValue(key);
    q.addBindValue(body);
    q.addBindValue(digestFor(body));
    // The size counted against maxBytes is the body's bytes plus the key's length in characters.
    q.addBindValue(qint64(body.size()) + key.size());
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!q.exec()) {
        fail("write failed:");
        db.rollback();
        return;
    }
    trim();
    if (!db.commit())
        fail("commit failed:");
}

// Works on running totals from the newest entry back. With maxBytes 100 and sizes 60, 30 and 20,
// the totals are 60, 90 and 110, so the third entry goes. The condition n > 1 spares the newest
// entry from the byte limit, even when it exceeds it alone. Entries saved in the same millisecond
// are ordered by rowid.
void CatalogStore::trim()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // The newest entries that fit both limits stay; the rest, oldest first, go.
    q.prepare(QStringLiteral("DELETE FROM answers WHERE key IN (SELECT key FROM (SELECT key, "
                             "ROW_NUMBER() OVER (ORDER BY saved_at DESC, rowid DESC) AS n, "
                             "SUM(size) OVER (ORDER BY saved_at DESC, rowid DESC) AS total FROM answers) "
                             "WHERE n > ? OR (total > ? AND n > 1))"));
    q.addBindValue(m_limits.maxEntries);
    q.addBindValue(m_limits.maxBytes);
    if (!q.exec())
        fail("trim failed:");
}

} // namespace shop
