#pragma once
// What the account screens show for one record: the rows of the addresses
// and recipients lists and the notification cards, ready for QML, and where a
// notification leads when it is pressed.
#include "models/account.h"

#include <QDateTime>
#include <QVariantMap>

namespace shop::account {

// An address card: its heading (the label, or the address when it has none),
// the address under the heading only when a label took its place, and the
// default mark.
QVariantMap addressRow(const Address &address);
// A recipient card: the name, the phone under it. Its default mark is not shown.
QVariantMap recipientRow(const Recipient &recipient);

// A notification's time in local time as "dd.MM hh:mm", no year; empty
// without a time.
QString notificationDate(const std::optional<QDateTime> &at);

// Where a pressed notification leads: an order's page wins over a web address.
struct NotificationTarget {
    QString route; // a location for the router, or empty
    QString url;   // an address for the browser, or empty
};
NotificationTarget notificationTarget(const NotificationItem &item);

// A notification card: icon (a bell when the shop gave none), title, body,
// date, the unread mark and the target.
QVariantMap notificationRow(const NotificationItem &item);

} // namespace shop::account
