#pragma once
// What the desktop is told while the client runs: an order's status that
// changed since the shopper last saw it, and the shop's answers in the chat
// while no chat is on screen. One alert per event; nothing for what the
// shopper did themselves (their own messages, an order they just placed).
#include "core/json.h"
#include "models/account.h"
#include "models/order.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace shop {

// One desktop notification: its headline, its text and the route its
// "Открыть" opens.
struct DesktopAlert {
    QString summary;
    QString body;
    QString route;

    friend bool operator==(const DesktopAlert &, const DesktopAlert &) = default;
};

namespace alerts {

// The status each order of the shopper's list had when last looked at:
// order number -> the status as the shop names it.
using SeenStatuses = QMap<std::int64_t, QString>;

// The alerts for the orders of a fresh list whose status differs from the
// one seen before. Nothing when nothing was seen yet for this account (the
// first look only remembers), and nothing for an order that was not in the
// list seen before: a new order is one the shopper has just placed.
QList<DesktopAlert> orderAlerts(const std::optional<SeenStatuses> &seen, const QList<Order> &orders);
// What to remember after looking at `orders`: their statuses, and nothing of
// orders that left the list, so the record stays as small as one page.
SeenStatuses seenAfter(const QList<Order> &orders);

// The kept form of SeenStatuses and its reading back; what cannot be read
// (a hand-edited file) counts as never seen.
Json toJson(const SeenStatuses &seen);
std::optional<SeenStatuses> seenFromJson(const Json &json);

// One alert for the messages a poll brought, or none: none while a chat is
// shown, and none when every one of them is the shopper's own.
std::optional<DesktopAlert> chatAlert(const QList<ChatMessage> &arrived, bool chatShown);

// Text from the shop as one line of a notification: white space folded, at
// most 200 characters, a longer one cut with an ellipsis.
QString alertLine(const QString &text);

// The text of a notification body for a server that reads markup in it
// (capability "body-markup"): its markup characters escaped, so text from
// the shop shows as written. Without markup the text goes as it is.
QString notificationBody(const QString &text, bool serverReadsMarkup);

// The count the profile's tab shows: the shop's chat messages not yet read
// and the unread notifications. Until the chat has been read here the
// server's count stands for the chat; from then on (reading it marks it read
// on the server) what arrived since the chat was last on screen does.
std::int64_t profileBadge(std::optional<std::int64_t> unseenHere, std::int64_t serverUnreadChats,
                          std::int64_t unreadNotifications);

// The key the seen statuses are kept under for an account: a digest of its
// e-mail, so the preferences file does not list the accounts used.
QString accountKey(const QString &email);

} // namespace alerts
} // namespace shop
