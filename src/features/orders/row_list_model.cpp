/*
 * Keeps a keyed list of rows and changes it into a new one with the fewest signals that a single
 * forward pass allows. At each position setRows() removes, updates or inserts, so the rows before
 * the position already equal the new list. Views follow through the begin/end calls and
 * dataChanged, and there is no model reset.
 */
#include "features/orders/row_list_model.h"

namespace shop {

namespace {

QString keyOf(const QVariantMap &row) { return row.value(QStringLiteral("key")).toString(); }

} // namespace

void RowListModel::setRows(const QList<QVariantMap> &rows)
{
    const int before = count();
    qsizetype i = 0;
    for (const QVariantMap &row : rows) {
        const QString key = keyOf(row);
        // With old rows A B C and new rows A C, position 1 finds C at 2 and removes B. A row that
        // moved up costs more: going from A B C to C A B removes A and B, then inserts them again
        // as new rows.
        if (i < m_rows.size() && keyOf(m_rows.at(i)) != key) {
            // A row further down with this key: the rows before it went away.
            qsizetype found = -1;
            for (qsizetype j = i + 1; j < m_rows.size(); ++j) {
                if (keyOf(m_rows.at(j)) == key) {
                    found = j;
                    break;
                }
            }
            if (found > 0) {
                beginRemoveRows({}, int(i), int(found - 1));
                m_rows.remove(i, found - i);
                endRemoveRows();
            }
        }
        // Checked again because the removal above may have brought the matching row to this
        // position.
        if (i < m_rows.size() && keyOf(m_rows.at(i)) == key) {
            if (m_rows.at(i) != row) {
                m_rows[i] = row;
                const QModelIndex at = index(int(i));
                emit dataChanged(at, at);
            }
        } else {
            // Qt needs the begin call before the data changes and the end call after it, or views
            // lose track of their rows.
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, row);
            endInsertRows();
        }
        ++i;
    }
    // Old rows left past the last new one are gone; an empty new list removes them all here.
    if (i < m_rows.size()) {
        beginRemoveRows({}, int(i), int(m_rows.size() - 1));
        m_rows.remove(i, m_rows.size() - i);
        endRemoveRows();
    }
    // Emitted once at the end, and not when removals and insertions cancel out.
    if (count() != before)
        emit countChanged();
}

int RowListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QVariantMap &row = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return row.value(QStringLiteral("key"));
    case KindRole:
        return row.value(QStringLiteral("kind"));
    case RowRole:
        return row;
    default:
        return {};
    }
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    return {{KeyRole, "key"}, {KindRole, "kind"}, {RowRole, "row"}};
}

} // namespace shop
