#pragma once
// The chat screen's rules: how bubbles group by sender, what a bubble says
// about its time and author, and what the composer may send.
#include "models/account.h"

#include <QList>
#include <QString>
#include <optional>

namespace shop::chat {

// A bubble starts a group (a larger gap above it, and the author's name on
// the shop's side) when it is the first message or its sender differs from
// the previous message's.
bool startsGroup(const QList<ChatMessage> &messages, qsizetype index);
// The shop's author line: the name the server gave, or "Магазин".
QString authorOf(const ChatMessage &message);
// The time of a message in local time as "hh:mm"; empty without a time.
QString timeText(const std::optional<QDateTime> &at);
// What the composer sends for `draft`: the text without surrounding white
// space, or nothing when that is shorter than two characters.
std::optional<QString> sendable(const QString &draft);

} // namespace shop::chat
