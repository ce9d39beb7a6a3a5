/*
 * Small stateless functions that the list model and the composer call for grouping, author, time
 * and the sendable text.
 */
#include "features/chat/chat_rules.h"

namespace shop::chat {

bool startsGroup(const QList<ChatMessage> &messages, qsizetype index)
{
    // Index 0 starts a group; a negative index or one past the end does not.
    if (index <= 0 || index >= messages.size())
        return index == 0;
    return messages[index].mine != messages[index - 1].mine;
}

QString authorOf(const ChatMessage &message)
{
    if (message.authorName && !message.authorName->trimmed().isEmpty())
        return message.authorName->trimmed();
    return QStringLiteral("Магазин");
}

QString timeText(const std::optional<QDateTime> &at)
{
    if (!at || !at->isValid())
        return QString();
    return at->toLocalTime().toString(QStringLiteral("HH:mm"));
}

std::optional<QString> sendable(const QString &draft)
{
    QString text = draft.trimmed();
    // Characters as the shopper sees them: an emoji is one, not two halves.
    qsizetype seen = 0;
    for (qsizetype i = 0; i < text.size() && seen < 2; ++i) {
        // A surrogate pair counts once, by its high half: a lone emoji gives 1 and is refused, an
        // emoji plus a letter gives 2.
        if (!text[i].isLowSurrogate())
            ++seen;
    }
    if (seen < 2)
        return std::nullopt;
    return text;
}

} // namespace shop::chat
