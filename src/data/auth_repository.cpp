#include "auth_repository.h"

#include "data/responses.h"

namespace shop {

namespace {
const char *const kDeviceName = "mobile";
} // namespace

SignInResult AuthRepository::_session(const Json &body)
{
    requireObject(body, "sign-in");
    const Json &token = field(body, "token");
    const Json &user = field(body, "user");
    if (!token.is_string())
        throw DataFormatError(QStringLiteral("sign-in answer without a token"));
    if (!user.is_object())
        throw DataFormatError(QStringLiteral("sign-in answer without a user"));
    return {qstr(token.get<std::string>()), Me::fromJson(user)};
}

QCoro::Task<Me> AuthRepository::me()
{
    const Json body = co_await m_api.get(QStringLiteral("/auth/me"));
    co_return Me::fromJson(_data(body));
}

QCoro::Task<SignInResult> AuthRepository::login(QString email, QString password)
{
    Json request = Json::object();
    request["email"] = utf8(email);
    request["password"] = utf8(password);
    request["device_name"] = kDeviceName;
    const Json body = co_await m_api.post(QStringLiteral("/auth/login"), std::move(request));
    co_return _session(body);
}

QCoro::Task<SignInResult> AuthRepository::registerAccount(Registration form)
{
    Json request = Json::object();
    request["name"] = utf8(form.name);
    request["email"] = utf8(form.email);
    request["phone"] = orNull(form.phone);
    request["password"] = utf8(form.password);
    request["password_confirmation"] = utf8(form.password);
    // The form cannot be sent without agreeing to the processing of personal data.
    request["consent"] = true;
    request["marketing"] = form.marketing;
    request["device_name"] = kDeviceName;
    const Json body = co_await m_api.post(QStringLiteral("/auth/register"), std::move(request));
    co_return _session(body);
}

QCoro::Task<Me> AuthRepository::update(ProfileChange change)
{
    Json request = Json::object();
    request["name"] = utf8(change.name);
    request["phone"] = orNull(change.phone);
    request["email"] = utf8(change.email);
    request["marketing"] = change.marketing;
    const Json body = co_await m_api.patch(QStringLiteral("/auth/me"), std::move(request));
    co_return Me::fromJson(_data(body));
}

QCoro::Task<> AuthRepository::changePassword(QString current, QString password)
{
    Json request = Json::object();
    request["current_password"] = utf8(current);
    request["password"] = utf8(password);
    request["password_confirmation"] = utf8(password);
    co_await m_api.put(QStringLiteral("/auth/password"), std::move(request));
}

QCoro::Task<> AuthRepository::logout() { co_await m_api.post(QStringLiteral("/auth/logout")); }

QCoro::Task<QList<Address>> AuthRepository::addresses()
{
    const Json body = co_await m_api.get(QStringLiteral("/addresses"));
    co_return _listOf(body, &Address::fromJson);
}

QCoro::Task<> AuthRepository::deleteAddress(std::int64_t id)
{
    co_await m_api.del(QStringLiteral("/addresses/") + ApiClient::segment(qint64(id)));
}

QCoro::Task<QList<Recipient>> AuthRepository::recipients()
{
    const Json body = co_await m_api.get(QStringLiteral("/recipients"));
    co_return _listOf(body, &Recipient::fromJson);
}

QCoro::Task<> AuthRepository::deleteRecipient(std::int64_t id)
{
    co_await m_api.del(QStringLiteral("/recipients/") + ApiClient::segment(qint64(id)));
}

QCoro::Task<NotificationsResult> AuthRepository::notifications()
{
    const Json body = co_await m_api.get(QStringLiteral("/notifications"));
    NotificationsResult result;
    result.items = _listOf(body, &NotificationItem::fromJson);
    result.unread = _int(field(body, "unread"));
    co_return result;
}

QCoro::Task<> AuthRepository::markNotificationsSeen() { co_await m_api.post(QStringLiteral("/notifications/seen")); }

QCoro::Task<ChatResult> AuthRepository::chat(std::int64_t after)
{
    Json query = Json::object();
    if (after > 0)
        query["after"] = after;
    const Json body = co_await m_api.get(QStringLiteral("/chat"), std::move(query));
    ChatResult result;
    result.messages = _listOf(body, &ChatMessage::fromJson);
    const Json &title = field(body, "title");
    result.title = title.is_string() ? qstr(title.get<std::string>()) : QStringLiteral("Магазин");
    const Json &hint = field(body, "hint");
    result.hint = hint.is_string() ? qstr(hint.get<std::string>()) : QString();
    result.lastId = _int(field(body, "last_id"));
    co_return result;
}

QCoro::Task<ChatMessage> AuthRepository::sendChat(QString body)
{
    Json request = Json::object();
    request["body"] = utf8(body);
    const Json answer = co_await m_api.post(QStringLiteral("/chat"), std::move(request));
    co_return ChatMessage::fromJson(_data(answer));
}

} // namespace shop
