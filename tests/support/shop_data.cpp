/*
 * Opens one named SQLite connection per object and runs each statement through a prepared query on
 * it, with the name as the only state kept.
 */
#include "shop_data.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace shop::test {

namespace {

QSqlQuery prepared(const QString &connection, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    return q;
}

} // namespace

// The random name keeps two objects alive at once from sharing, and closing, one connection.
ShopData::ShopData(const QString &file) : m_name(QStringLiteral("shop-data-") + QUuid::createUuid().toString(QUuid::Id128))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    db.open();
}

ShopData::~ShopData()
{
    // The temporary handle is gone by the end of this statement; removeDatabase needs no handle or
    // query left in use.
    QSqlDatabase::database(m_name).close();
    QSqlDatabase::removeDatabase(m_name);
}

QList<QVariantList> ShopData::rows(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q = prepared(m_name, sql, values);
    QList<QVariantList> out;
    if (!q.exec())
        return out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

int ShopData::change(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q = prepared(m_name, sql, values);
    return q.exec() ? q.numRowsAffected() : -1;
}

} // namespace shop::test
