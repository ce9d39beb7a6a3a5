#pragma once
// What the desktop hears about while someone is signed in: a change of an
// order's status and the shop's answers in the chat while no chat is on
// screen, each as one DesktopAlert; and the count the profile's tab shows.
//
// Order statuses are read every few minutes (one request: the first page of
// the order list), never for a guest, and compared with what this account
// last saw, kept in the preferences store, so a restart announces only what
// changed while the client was closed. The chat is started at sign-in and
// polls at its idle pace while no chat screen is shown.
#include "providers/alert_rules.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

namespace shop {

class ChatNotifier;
class LocalStore;
class OrdersRepository;
class SessionNotifier;

class ShopAlerts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShopAlerts)
    QML_UNCREATABLE("The alerts belong to the application scope.")
    Q_PROPERTY(int profileBadge READ profileBadgeValue NOTIFY profileBadgeChanged)
    Q_PROPERTY(int unreadChats READ unreadChatsValue NOTIFY profileBadgeChanged)
public:
    static constexpr int defaultOrderPollIntervalMs = 3 * 60 * 1000;

    // `orderPollIntervalMs` 0 reads no statuses; `followChat` false leaves
    // the chat to be started by its first screen.
    ShopAlerts(SessionNotifier *session, ChatNotifier *chat, OrdersRepository &orders, const LocalStore &store,
               int orderPollIntervalMs, bool followChat, QObject *parent = nullptr);

    qint64 profileBadge() const;
    qint64 unreadChats() const;
    int profileBadgeValue() const { return int(profileBadge()); }
    int unreadChatsValue() const { return int(unreadChats()); }

    // Reads the first page of orders and announces the statuses that
    // changed since last seen; a failure changes nothing.
    QCoro::Task<> checkOrders();

signals:
    void alert(const shop::DesktopAlert &alert);
    void profileBadgeChanged();

private:
    void followIdentity();
    void onChatState();
    void onArrived(const QList<ChatMessage> &messages);
    void setUnseen(std::optional<qint64> unseen);

    QPointer<SessionNotifier> m_session;
    QPointer<ChatNotifier> m_chat;
    OrdersRepository &m_orders;
    const LocalStore &m_store;
    bool m_followChat;
    QTimer m_orderTimer;
    // The shop's messages that came while no chat was shown, counted from
    // the chat's first load for this shopper; none before it.
    std::optional<qint64> m_unseen;
    qint64 m_badge = 0;
    qint64 m_unreadChats = 0;
    quint64 m_identity = 0;
};

} // namespace shop
