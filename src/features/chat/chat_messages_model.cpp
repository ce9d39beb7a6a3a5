/*
 * Keeps a copy of the conversation and turns each new list into the smallest row change it can.
 * sync() compares the new list with the rows shown, then does nothing, appends rows or resets.
 * data() reads that copy and leaves author, time and grouping to the chat rules.
 */
#include "features/chat/chat_messages_model.h"

#include "features/chat/chat_rules.h"

namespace shop {

// The list is flat: a valid parent is a row, and rows have no children.
int ChatMessagesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant ChatMessagesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_messages.size())
        return QVariant();
    const ChatMessage &message = m_messages[index.row()];
    switch (role) {
    case MessageIdRole:
        return qint64(message.id);
    case MineRole:
        return message.mine;
    case BodyRole:
        return message.body;
    case AuthorRole:
        return chat::authorOf(message);
    case TimeRole:
        return chat::timeText(message.createdAt);
    case StartsGroupRole:
        return chat::startsGroup(m_messages, index.row());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChatMessagesModel::roleNames() const
{
    return {
        {MessageIdRole, "messageId"}, {MineRole, "mine"},         {BodyRole, "body"},
        {AuthorRole, "author"},       {TimeRole, "time"},         {StartsGroupRole, "startsGroup"},
    };
}

void ChatMessagesModel::sync(const QList<ChatMessage> &messages)
{
    const qsizetype shown = m_messages.size();
    bool extends = messages.size() >= shown;
    // Only id and body decide whether a row is the same. With nothing shown the loop is skipped,
    // so a first load counts as an extension.
    for (qsizetype i = 0; extends && i < shown; ++i)
        extends = messages[i].id == m_messages[i].id && messages[i].body == m_messages[i].body;
    if (extends && messages.size() == shown)
        return;
    if (extends) {
        // A row's grouping depends only on the message before it, so the
        // rows already shown stay as they are.
        beginInsertRows(QModelIndex(), int(shown), int(messages.size() - 1));
        // The list must change between the begin and end calls. Going from 3 messages to 5
        // announces rows 3 to 4.
        m_messages = messages;
        endInsertRows();
    } else {
        beginResetModel();
        m_messages = messages;
        endResetModel();
    }
    emit countChanged();
}

} // namespace shop
