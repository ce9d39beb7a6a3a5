/*
 * Builds the account's value types from JSON objects. Each fromJson() starts from a
 * default-constructed value and fills it key by key, with snake_case keys for camelCase members.
 * The reader follows the member's type in account.h: optional members go through _str, _intOrNull
 * or _date, the others through _text, _int or _bool. A new member needs its line here, or it keeps
 * its default.
 */
#include "account.h"

namespace shop {

Me Me::fromJson(const Json &map)
{
    Me me;
    me.name = _text(field(map, "name"));
    me.email = _text(field(map, "email"));
    // Read with _str because the phone is optional; Recipient's phone is a plain text and uses
    // _text.
    me.phone = _str(field(map, "phone"));
    me.emailVerified = _bool(field(map, "email_verified"));
    me.marketingConsent = _bool(field(map, "marketing_consent"));
    me.bonusBalance = _int(field(map, "bonus_balance"));
    me.unreadChats = _int(field(map, "unread_chats"));
    me.unreadNotifications = _int(field(map, "unread_notifications"));
    return me;
}

Address Address::fromJson(const Json &map)
{
    Address a;
    a.id = _int(field(map, "id"));
    a.formatted = _text(field(map, "formatted"));
    a.label = _str(field(map, "label"));
    a.isDefault = _bool(field(map, "is_default"));
    return a;
}

Recipient Recipient::fromJson(const Json &map)
{
    Recipient r;
    r.id = _int(field(map, "id"));
    r.name = _text(field(map, "name"));
    r.phone = _text(field(map, "phone"));
    r.isDefault = _bool(field(map, "is_default"));
    return r;
}

ChatMessage ChatMessage::fromJson(const Json &map)
{
    ChatMessage m;
    m.id = _int(field(map, "id"));
    m.mine = _bool(field(map, "mine"));
    m.authorName = _str(field(map, "author_name"));
    m.body = _text(field(map, "body"));
    m.createdAt = _date(field(map, "created_at"));
    return m;
}

NotificationItem NotificationItem::fromJson(const Json &map)
{
    NotificationItem n;
    n.icon = _str(field(map, "icon"));
    n.title = _text(field(map, "title"));
    n.body = _str(field(map, "body"));
    n.url = _str(field(map, "url"));
    // Optional, so a notification without an order is not mistaken for one about order 0.
    n.orderId = _intOrNull(field(map, "order_id"));
    n.isRead = _bool(field(map, "is_read"));
    n.createdAt = _date(field(map, "created_at"));
    return n;
}

} // namespace shop
