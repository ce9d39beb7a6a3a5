#pragma once
// A list model of plain rows (maps of texts, numbers and lists), each named by
// its "key". A new list is applied row by row: rows whose key stays keep their
// delegate and only report what changed, rows that went are removed and new
// ones inserted where they belong, so a reload never rebuilds the whole list.
#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from a screen's view-model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { KeyRole = Qt::UserRole + 1, KindRole, RowRole };

    using QAbstractListModel::QAbstractListModel;

    // Each row must carry a text "key", unique within the list; "kind" tells
    // delegates apart where a list mixes them (headings and cards).
    void setRows(const QList<QVariantMap> &rows);
    const QList<QVariantMap> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};

} // namespace shop
