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

[[noreturn]] void sqlFailure(const QSqlQuery &q, const QString &sql)
{
    throw std::runtime_error(QStringLiteral("SQL failed (%1): %2").arg(sql.simplified().left(120), q.lastError().text()).toStdString());
}

QSqlQuery run(QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        sqlFailure(q, sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        sqlFailure(q, sql);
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

Db::~Db()
{
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (!m_name.isEmpty())
        QSqlDatabase::removeDatabase(m_name);
}

bool Db::open(const QString &file, QString *error)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    m_name = QStringLiteral("demo-shop");
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(file);
    if (!m_db.open()) {
        *error = m_db.lastError().text();
        return false;
    }
    try {
        // Pragmas take no bound values; these texts are fixed.
        run(m_db, QStringLiteral("PRAGMA journal_mode=WAL"), {});
        run(m_db, QStringLiteral("PRAGMA synchronous=NORMAL"), {});
        run(m_db, QStringLiteral("PRAGMA foreign_keys=ON"), {});
        createSchema();
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void Db::createSchema()
{
    const QStringList statements = loadSchema().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    begin();
    for (const QString &statement : statements) {
        if (!statement.trimmed().isEmpty())
            run(m_db, statement, {});
    }
    commit();
}

bool Db::isEmpty() { return scalar(QStringLiteral("SELECT COUNT(*) FROM products")).toLongLong() == 0; }

QList<Row> Db::all(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = run(m_db, sql, binds);
    QList<Row> rows;
    while (q.next())
        rows.append(rowOf(q));
    return rows;
}

std::optional<Row> Db::one(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = run(m_db, sql, binds);
    if (!q.next())
        return std::nullopt;
    return rowOf(q);
}

QVariant Db::scalar(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = run(m_db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

int Db::exec(const QString &sql, const QVariantList &binds) { return run(m_db, sql, binds).numRowsAffected(); }

qint64 Db::insert(const QString &sql, const QVariantList &binds) { return run(m_db, sql, binds).lastInsertId().toLongLong(); }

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

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("(") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
}

} // namespace demo
