/*
 * Turns account records into the maps and texts that QML binds to. The functions keep no state, so
 * a row depends only on the record passed in and, for dates, on the local time zone.
 * notificationRow takes its date and its target from the two functions above it.
 */
#include "features/account/account_rules.h"

#include "router/routes.h"

namespace shop::account {

QVariantMap addressRow(const Address &address)
{
    // A label of blanks counts as none: "  " gives the formatted address as heading and an empty
    // detail. Only the test trims; a real label is shown as stored.
    const bool labelled = address.label && !address.label->trimmed().isEmpty();
    return {
        {QStringLiteral("id"), qint64(address.id)},
        {QStringLiteral("heading"), labelled ? *address.label : address.formatted},
        {QStringLiteral("detail"), labelled ? address.formatted : QString()},
        {QStringLiteral("isDefault"), address.isDefault},
    };
}

QVariantMap recipientRow(const Recipient &recipient)
{
    return {
        {QStringLiteral("id"), qint64(recipient.id)},
        {QStringLiteral("heading"), recipient.name},
        {QStringLiteral("detail"), recipient.phone},
        {QStringLiteral("isDefault"), false},
    };
}

QString notificationDate(const std::optional<QDateTime> &at)
{
    // An optional that holds a value can still hold an invalid QDateTime, so both are tested.
    if (!at || !at->isValid())
        return QString();
    return at->toLocalTime().toString(QStringLiteral("dd.MM HH:mm"));
}

NotificationTarget notificationTarget(const NotificationItem &item)
{
    // The order is tested first, so an item with both an order and a url gets only a route.
    if (item.orderId)
        return {Routes::order(*item.orderId), QString()};
    if (item.url && !item.url->trimmed().isEmpty())
        return {QString(), item.url->trimmed()};
    return {};
}

QVariantMap notificationRow(const NotificationItem &item)
{
    const NotificationTarget target = notificationTarget(item);
    const bool hasIcon = item.icon && !item.icon->trimmed().isEmpty();
    const bool hasBody = item.body && !item.body->trimmed().isEmpty();
    return {
        {QStringLiteral("icon"), hasIcon ? item.icon->trimmed() : QStringLiteral("🔔")},
        {QStringLiteral("title"), item.title},
        {QStringLiteral("body"), hasBody ? *item.body : QString()},
        {QStringLiteral("date"), notificationDate(item.createdAt)},
        {QStringLiteral("unread"), !item.isRead},
        {QStringLiteral("route"), target.route},
        {QStringLiteral("url"), target.url},
    };
}

} // namespace shop::account
