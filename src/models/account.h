/*
 * Plain value types that carry the account's data from JSON to QML. Those marked Q_GADGET expose
 * their members as CONSTANT properties without change signals, so an update reaches QML as a new
 * value, not as a change inside an old one. Optional members and lists are not exposed directly: a
 * ...Value() getter converts them to QVariant or QVariantList first. A new member that QML should
 * see needs a property here as well as a line in fromJson().
 */
#pragma once
// The signed-in shopper and the account's own data: the profile, saved
// addresses and recipients, the chat with the shop and the notifications.
#include "core/json.h"
#include "models/qml_value.h"

#include <QDateTime>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

// The shopper's profile together with the counters that the account menu shows as badges.
struct Me {
    // The macro leaves the access private even in a struct, which is why `public:` comes back
    // before the members.
    Q_GADGET
    QML_VALUE_TYPE(me)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QVariant phone READ phoneValue CONSTANT)
    Q_PROPERTY(bool emailVerified MEMBER emailVerified CONSTANT)
    Q_PROPERTY(bool marketingConsent MEMBER marketingConsent CONSTANT)
    Q_PROPERTY(qint64 bonusBalance MEMBER bonusBalance CONSTANT)
    Q_PROPERTY(qint64 unreadChats MEMBER unreadChats CONSTANT)
    Q_PROPERTY(qint64 unreadNotifications MEMBER unreadNotifications CONSTANT)
public:
    QString name;
    QString email;
    // No value means no phone, and the settings form shows that as an empty text.
    std::optional<QString> phone;
    bool emailVerified = false;
    bool marketingConsent = false;
    std::int64_t bonusBalance = 0;
    std::int64_t unreadChats = 0;
    std::int64_t unreadNotifications = 0;

    static Me fromJson(const Json &map);
    // QML cannot read a std::optional, so the property goes through this getter instead of MEMBER.
    QVariant phoneValue() const { return nullable(phone); }

    // Compares member by member, so a new field joins the comparison by itself, and its type must
    // have an equality of its own.
    friend bool operator==(const Me &, const Me &) = default;
};

// A saved delivery address, already formatted as text; its parts are not kept separately.
struct Address {
    Q_GADGET
    QML_VALUE_TYPE(address)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString formatted MEMBER formatted CONSTANT)
    Q_PROPERTY(QVariant label READ labelValue CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)
public:
    std::int64_t id = 0;
    QString formatted; // the whole address on one line
    // Optional, unlike the formatted text, so code that shows an address must cope without it.
    std::optional<QString> label;
    bool isDefault = false;

    static Address fromJson(const Json &map);
    QVariant labelValue() const { return nullable(label); }
};

// Each member is a plain type, so no converting getter is needed here.
struct Recipient {
    Q_GADGET
    QML_VALUE_TYPE(recipient)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString phone MEMBER phone CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)
public:
    std::int64_t id = 0;
    QString name;
    QString phone;
    bool isDefault = false;

    static Recipient fromJson(const Json &map);
};

// One message of the chat; `mine` tells the two sides apart, not the author's name, which may be
// absent.
struct ChatMessage {
    Q_GADGET
    QML_VALUE_TYPE(chatMessage)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(bool mine MEMBER mine CONSTANT)
    Q_PROPERTY(QVariant authorName READ authorNameValue CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAtValue CONSTANT)
public:
    std::int64_t id = 0;
    bool mine = false; // written by the shopper
    std::optional<QString> authorName;
    QString body;
    // Without a value when there is no date, so check it before sorting or formatting by time.
    std::optional<QDateTime> createdAt;

    static ChatMessage fromJson(const Json &map);
    QVariant authorNameValue() const { return nullable(authorName); }
    QVariant createdAtValue() const { return nullable(createdAt); }
};

// Only the title, the read flag and their defaults are certain; the icon, body, url, order and
// date may each be absent.
struct NotificationItem {
    Q_GADGET
    QML_VALUE_TYPE(notificationItem)
    Q_PROPERTY(QVariant icon READ iconValue CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariant body READ bodyValue CONSTANT)
    Q_PROPERTY(QVariant url READ urlValue CONSTANT)
    Q_PROPERTY(QVariant orderId READ orderIdValue CONSTANT)
    Q_PROPERTY(bool isRead MEMBER isRead CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAtValue CONSTANT)
public:
    std::optional<QString> icon;
    QString title;
    std::optional<QString> body;
    std::optional<QString> url;
    // An optional number, since 0 could not be told from a real value by its type alone.
    std::optional<std::int64_t> orderId;
    bool isRead = false;
    std::optional<QDateTime> createdAt;

    static NotificationItem fromJson(const Json &map);
    QVariant iconValue() const { return nullable(icon); }
    QVariant bodyValue() const { return nullable(body); }
    QVariant urlValue() const { return nullable(url); }
    QVariant orderIdValue() const { return nullable(orderId); }
    QVariant createdAtValue() const { return nullable(createdAt); }
};

// What sign-in and registration answer.
struct SignInResult {
    // The struct has no Q_GADGET, so the token is not readable as a property from QML.
    QString token;
    Me user;
};

struct NotificationsResult {
    Q_GADGET
    QML_VALUE_TYPE(notificationsResult)
    Q_PROPERTY(QVariantList items READ itemsValue CONSTANT)
    Q_PROPERTY(qint64 unread MEMBER unread CONSTANT)
public:
    QList<NotificationItem> items; // in server order
    // Held as a number of its own and not counted from `items`, so changing the list does not
    // change it.
    std::int64_t unread = 0;

    // Converts the whole list on each read; a loop in QML does better to keep the result in a
    // variable.
    QVariantList itemsValue() const { return variantList(items); }
};

// The chat as one answer: its heading texts, the messages and the last id.
struct ChatResult {
    Q_GADGET
    QML_VALUE_TYPE(chatResult)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT)
    Q_PROPERTY(qint64 lastId MEMBER lastId CONSTANT)
    Q_PROPERTY(QVariantList messages READ messagesValue CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
public:
    QString hint;
    // Stored separately from `messages`, so it has a value, 0 by default, even when the list is
    // empty.
    std::int64_t lastId = 0;
    QList<ChatMessage> messages; // in server order
    QString title;

    QVariantList messagesValue() const { return variantList(messages); }
};

} // namespace shop
