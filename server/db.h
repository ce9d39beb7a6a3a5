#pragma once
// The shop's SQLite database: one connection, prepared statements only, rows
// as maps from column name to value.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace demo {

using Row = QVariantMap;

class Db {
public:
    Db() = default;
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    // The layout of the tables; a file written with another one starts again.
    static constexpr int schemaVersion = 2;

    // Opens (creating the file and its directory when missing) and creates the
    // schema. A file of another schema version is deleted first.
    bool open(const QString &file, QString *error);
    // True when open() had to delete a file of another schema version.
    bool restarted() const { return m_restarted; }
    // True when the catalogue tables hold no rows yet.
    bool isEmpty();

    // Every statement is prepared and its values bound by position; a failure throws.
    QList<Row> all(const QString &sql, const QVariantList &binds = {});
    std::optional<Row> one(const QString &sql, const QVariantList &binds = {});
    QVariant scalar(const QString &sql, const QVariantList &binds = {});
    // Calls `visit` with the query on each result row in turn, its values read
    // by column position: for results of many rows, where a Row per result
    // costs far more than the query itself.
    void each(const QString &sql, const QVariantList &binds, const std::function<void(const QSqlQuery &)> &visit);
    // Runs a change; returns the number of rows it changed.
    int exec(const QString &sql, const QVariantList &binds = {});
    // Runs an insert; returns the new row id.
    qint64 insert(const QString &sql, const QVariantList &binds = {});

    void begin();
    void commit();
    void rollback();

private:
    void createSchema();
    // Prepared once per statement text and reused with new values.
    QSqlQuery &statement(const QString &sql, const QVariantList &binds);
    QHash<QString, QSqlQuery> m_statements;
    bool m_restarted = false;
    QSqlDatabase m_db;
    QString m_name;
};

// Runs a block in a transaction; rolls back when it throws.
class Transaction {
public:
    explicit Transaction(Db &db) : m_db(db) { m_db.begin(); }
    ~Transaction()
    {
        if (!m_done)
            m_db.rollback();
    }
    void commit()
    {
        m_db.commit();
        m_done = true;
    }

private:
    Db &m_db;
    bool m_done = false;
};

// A list of values as a bound "IN (?, ?, …)" placeholder text.
QString placeholders(qsizetype count);

} // namespace demo
