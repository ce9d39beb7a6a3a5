/*
 * Wraps one SQLite connection and gives the shop short calls for reading rows, single values and
 * changes. Opening prepares the file, replaces a database of another schema version and applies
 * the schema. After that, the query calls go through one cache of prepared statements keyed by SQL
 * text, which bind, execute, read and then reset the statement for its next use. SQL failures are
 * thrown as exceptions, and open() turns those from its setup steps into an error text.
 */
#include "db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace demo {

namespace {

QString loadSchema()
{
    QFile f(QStringLiteral(":/demo/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema resource missing");
    return QString::fromUtf8(f.readAll());
}

// The statements of a script, without its comment lines. A statement ends at
// a semicolon, except inside a trigger, whose body holds statements of its
// own: a trigger ends at the semicolon after its "END".
QStringList statementsOf(const QString &script)
{
    QStringList lines = script.split(QLatin1Char('\n'));
    // Only whole comment lines are dropped. The split below knows nothing of quotes or trailing
    // comments, so the script must not have a semicolon inside either.
    lines.removeIf([](const QString &line) { return line.trimmed().startsWith(QLatin1String("--")); });
    QStringList statements;
    QString pending;
    for (const QString &piece : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        pending += piece;
        const QString text = pending.trimmed();
        // "CREATE TRIGGER t … BEGIN UPDATE a …; END;" arrives as two pieces. The first does not
        // end in END, so its semicolon is put back and the next piece is joined to it; then the
        // text ends in END and is taken as one statement.
        if (text.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive) && !text.endsWith(QLatin1String("END"), Qt::CaseInsensitive)) {
            pending += QLatin1Char(';');
            continue;
        }
        if (!text.isEmpty())
            statements << text;
        pending.clear();
    }
    return statements;
}

// The message holds the start of the SQL with its marks and the driver's error, but not the bound
// values.
[[noreturn]] void sqlFailure(const QSqlQuery &q, const QString &sql)
{
    throw std::runtime_error(QStringLiteral("SQL failed (%1): %2").arg(sql.simplified().left(120), q.lastError().text()).toStdString());
}

QSqlQuery prepare(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // Rows are read once from first to last, so the driver need not keep those already passed. The
    // mode has to be set before prepare().
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        sqlFailure(q, sql);
    return q;
}

// Values are bound by position, so their order must follow the question marks in the SQL.
void execute(QSqlQuery &q, const QString &sql, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        sqlFailure(q, sql);
}

QSqlQuery run(QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = prepare(db, sql);
    execute(q, sql, binds);
    return q;
}

Row rowOf(const QSqlQuery &q)
{
    Row row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i), q.value(i));
    return row;
}

} // namespace

// The order matters: the cached queries go first because they belong to the connection, and the
// handle is replaced by an empty one because removeDatabase() expects no copy of the connection to
// remain in use.
Db::~Db()
{
    m_statements.clear();
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (!m_name.isEmpty())
        QSqlDatabase::removeDatabase(m_name);
}

// Returns false with the reason in error, which must point to a string. There are at most two
// passes: the second happens after an outdated file has been removed and normally finds no tables.
// The queries here use run(), not the statement cache, so no cached statement is tied to a
// connection that is about to be dropped.
bool Db::open(const QString &file, QString *error)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    m_name = QStringLiteral("demo-shop");
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        if (!m_db.open()) {
            *error = m_db.lastError().text();
            return false;
        }
        try {
            // Pragmas take no bound values; these texts are fixed.
            QSqlQuery versionQuery = run(m_db, QStringLiteral("PRAGMA user_version"), {});
            const int fileVersion = versionQuery.next() ? versionQuery.value(0).toInt() : 0;
            versionQuery.finish();
            QSqlQuery tablesQuery = run(m_db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), {});
            const bool hasTables = tablesQuery.next() && tablesQuery.value(0).toInt() > 0;
            tablesQuery.finish();
            if (hasTables && fileVersion != schemaVersion && attempt == 0) {
                // A database written by another version of the shop: start again from the seed.
                m_db.close();
                m_db = QSqlDatabase();
                QSqlDatabase::removeDatabase(m_name);
                // The empty suffix is the database itself. The side files must go with it, or
                // SQLite could try to apply an old log to the new file.
                for (const char *suffix : {"", "-wal", "-shm", "-journal"})
                    QFile::remove(file + QLatin1String(suffix));
                m_restarted = true;
                continue;
            }
            // These are set before createSchema() begins its transaction: SQLite does not switch
            // to WAL inside one and ignores a change of foreign_keys there.
            run(m_db, QStringLiteral("PRAGMA journal_mode=WAL"), {});
            run(m_db, QStringLiteral("PRAGMA synchronous=NORMAL"), {});
            run(m_db, QStringLiteral("PRAGMA foreign_keys=ON"), {});
            createSchema();
            // Written after the schema is in place, so a failure while creating it does not leave
            // the file marked as current.
            run(m_db, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion), {});
        } catch (const std::exception &e) {
            *error = QString::fromUtf8(e.what());
            return false;
        }
        return true;
    }
    *error = QStringLiteral("cannot start the database again");
    return false;
}

// Runs on every successful path through open(), also for a database that already has its tables,
// so the statements in the script must tolerate objects that exist.
void Db::createSchema()
{
    const QStringList statements = statementsOf(loadSchema());
    begin();
    for (const QString &statement : statements)
        run(m_db, statement, {});
    commit();
}

bool Db::isEmpty() { return scalar(QStringLiteral("SELECT COUNT(*) FROM products")).toLongLong() == 0; }

// Prepares a text on first use and reuses it afterwards. The same text always yields the same
// query object, so a result must be read to its end and finished before that text is run again.
QSqlQuery &Db::statement(const QString &sql, const QVariantList &binds)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.insert(sql, prepare(m_db, sql));
    execute(*it, sql, binds);
    return *it;
}

QList<Row> Db::all(const QString &sql, const QVariantList &binds)
{
    QSqlQuery &q = statement(sql, binds);
    QList<Row> rows;
    while (q.next())
        rows.append(rowOf(q));
    q.finish();
    return rows;
}

std::optional<Row> Db::one(const QString &sql, const QVariantList &binds)
{
    QSqlQuery &q = statement(sql, binds);
    std::optional<Row> row;
    if (q.next())
        row = rowOf(q);
    q.finish();
    return row;
}

QVariant Db::scalar(const QString &sql, const QVariantList &binds)
{
    QSqlQuery &q = statement(sql, binds);
    // No row gives a null value, which callers turn into 0 or an empty string.
    const QVariant value = q.next() ? q.value(0) : QVariant();
    q.finish();
    return value;
}

// Hands over rows one at a time without collecting them. The visitor must not run the same SQL
// text through this object, since that would restart the query being read.
void Db::each(const QString &sql, const QVariantList &binds, const std::function<void(const QSqlQuery &)> &visit)
{
    QSqlQuery &q = statement(sql, binds);
    while (q.next())
        visit(q);
    q.finish();
}

int Db::exec(const QString &sql, const QVariantList &binds)
{
    QSqlQuery &q = statement(sql, binds);
    // Read before finish(), after which the query is inactive and would report -1.
    const int changed = q.numRowsAffected();
    q.finish();
    return changed;
}

qint64 Db::insert(const QString &sql, const QVariantList &binds)
{
    QSqlQuery &q = statement(sql, binds);
    // Also has to come before finish(), as an inactive query has no id to give.
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

void Db::begin()
{
    if (!m_db.transaction())
        throw std::runtime_error("cannot begin a transaction");
}

void Db::commit()
{
    if (!m_db.commit())
        throw std::runtime_error("cannot commit");
}

void Db::rollback() { m_db.rollback(); }

// Three gives "(?,?,?)" and zero gives "()". Each count makes a different SQL text and so its own
// entry in the statement cache.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("(") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
}

} // namespace demo
