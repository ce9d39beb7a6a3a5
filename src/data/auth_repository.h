#pragma once
// The account endpoints: sign-in and registration, the profile, the password,
// saved addresses and recipients, notifications and the chat with the shop.
#include "core/api_client.h"
#include "models/account.h"

#include <QCoroTask>

namespace shop {

class AuthRepository {
public:
    explicit AuthRepository(ApiClient &api) : m_api(api) {}

    struct Registration {
        QString email;
        bool marketing = false; // consent to advertising mailings
        QString name;
        QString password;
        std::optional<QString> phone; // sent as null when not given
    };
    struct ProfileChange {
        QString email;
        bool marketing = false;
        QString name;
        std::optional<QString> phone;
    };

    QCoro::Task<Me> me();
    QCoro::Task<SignInResult> login(QString email, QString password);
    QCoro::Task<SignInResult> registerAccount(Registration form);
    QCoro::Task<Me> update(ProfileChange change);
    QCoro::Task<> changePassword(QString current, QString password);
    QCoro::Task<> logout();
    QCoro::Task<QList<Address>> addresses();
    QCoro::Task<> deleteAddress(std::int64_t id);
    QCoro::Task<QList<Recipient>> recipients();
    QCoro::Task<> deleteRecipient(std::int64_t id);
    QCoro::Task<NotificationsResult> notifications();
    QCoro::Task<> markNotificationsSeen();
    // Only the messages after `after` when it is above 0.
    QCoro::Task<ChatResult> chat(std::int64_t after = 0);
    QCoro::Task<ChatMessage> sendChat(QString body);

private:
    ApiClient &m_api;
};

} // namespace shop
