/*
 * Carries the shopper's account actions to the shop's API and turns the answers into model values.
 * A method builds its request as JSON, awaits the shared ApiClient, and passes the body to a
 * reader from data/responses.h or to the model's own fromJson; calls with nothing to report await
 * the request and drop the answer. The repository keeps nothing but a reference to the client,
 * which must therefore outlive it. Errors from the client or the readers travel to whoever awaits
 * the task.
 */
#include "auth_repository.h"

#include "data/responses.h"

namespace shop {

namespace {
const char *const kDeviceName = "mobile";
} // namespace

// `body` lives in the coroutine's frame, so the reference that _data returns into it stays valid
// while the record is read.
QCoro::Task<Me> AuthRepository::me()
{
    const Json body = co_await m_api.get(QStringLiteral("/auth/me"));
    co_return Me::fromJson(_data(body));
}

// The texts are taken by value, so the coroutine owns them and the caller's strings may go away
// while the request is under way.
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
    // The form holds one password, so both keys get the same value; comparing two typed entries is
    // up to the caller.
    request["password_confirmation"] = utf8(form.password);
    // The form cannot be sent without agreeing to the processing of personal data.
    request["consent"] = true;
    request["marketing"] = form.marketing;
    request["device_name"] = kDeviceName;
    const Json body = co_await m_api.post(QStringLiteral("/auth/register"), std::move(request));
    co_return _session(body);
}

// Sends the four fields together, changed or not, so the caller fills in the current values too.
// An absent phone goes out as null rather than being left out.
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

// Tells the server only; the token in TokenStorage is not touched here.
QCoro::Task<> AuthRepository::logout() { co_await m_api.post(QStringLiteral("/auth/logout")); }

QCoro::Task<QList<Address>> AuthRepository::addresses()
{
    const Json body = co_await m_api.get(QStringLiteral("/addresses"));
    co_return _listOf(body, &Address::fromJson);
}

QCoro::Task<> AuthRepository::deleteAddress(std::int64_t id)
{
    // std::int64_t and qint64 can be distinct types (long and long long on 64-bit Linux), so the
    // cast names the integer type explicitly.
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
    co_return _notifications(body);
}

QCoro::Task<> AuthRepository::markNotificationsSeen() { co_await m_api.post(QStringLiteral("/notifications/seen")); }

QCoro::Task<ChatResult> AuthRepository::chat(std::int64_t after)
{
    Json query = Json::object();
    // With 57 the query carries after=57; with 0 or a negative number it stays an empty object.
    if (after > 0)
        query["after"] = after;
    const Json body = co_await m_api.get(QStringLiteral("/chat"), std::move(query));
    co_return _chat(body);
}

QCoro::Task<ChatMessage> AuthRepository::sendChat(QString body)
{
    Json request = Json::object();
    request["body"] = utf8(body);
    const Json answer = co_await m_api.post(QStringLiteral("/chat"), std::move(request));
    co_return ChatMessage::fromJson(_data(answer));
}

} // namespace shop
