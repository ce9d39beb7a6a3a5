#pragma once
// The conversation as a list model for the chat's ListView. It follows the
// chat's message list: messages added at the end become inserted rows, so a
// poll or a sent message adds delegates and never rebuilds the ones shown;
// anything else (another shopper's conversation) resets the list.
#include "models/account.h"

#include <QAbstractListModel>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class ChatMessagesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat screen's view-model owns its messages.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        MineRole,
        BodyRole,
        AuthorRole,
        TimeRole,
        StartsGroupRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_messages.size()); }
    const QList<ChatMessage> &messages() const { return m_messages; }

    // Takes the chat's current list (oldest first).
    void sync(const QList<ChatMessage> &messages);

signals:
    void countChanged();

private:
    QList<ChatMessage> m_messages;
};

} // namespace shop
