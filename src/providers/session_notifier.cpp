#include "providers/session_notifier.h"

#include "core/state/loader.h"
#include "providers/action_result.h"
#include "core/token_storage.h"
#include "data/auth_repository.h"
#include "providers/cart_notifier.h"
#include "providers/detached.h"
#include "providers/favorites_notifier.h"

#include <QTimer>

namespace shop {

namespace {

// Undefined or null from QML becomes an absent value, while an empty string stays a present, empty
// text.
std::optional<QString> qmlOptionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// What the shop says of the stored token: the profile, or whether it answered
// and refused the token (an answer without a status, or an unreadable one,
// says nothing about it: the token is kept).
struct TokenCheck {
    std::optional<Me> profile;
    bool refused = false;
};

QCoro::Task<TokenCheck> checkToken(AuthRepository &auth)
{
    TokenCheck check;
    try {
        check.profile = co_await auth.me();
    } catch (const ApiException &e) {
        check.refused = e.statusCode().has_value();
    } catch (const std::exception &) {
    }
    co_return check;
}

} // namespace

SessionNotifier::SessionNotifier(const TokenStorage &tokens, AuthRepository &auth, QObject *parent)
    : Notifier<SessionState>(SessionLoading{}, parent), m_tokens(tokens), m_auth(auth)
{
    QTimer::singleShot(0, this, &SessionNotifier::restoreNow);
}

void SessionNotifier::restoreNow()
{
    // The constructor's zero timer still fires after an owner has called this early; the flag
    // turns that second call into a no-op.
    if (m_restoreStarted)
        return;
    m_restoreStarted = true;
    runDetached(restore());
}

SessionNotifier::~SessionNotifier() = default;

// Members left null here, or destroyed later, are skipped at hand-over. A sign-in that completes
// before this call hands nothing over.
void SessionNotifier::setHandover(const Handover &handover)
{
    m_cart = handover.cart;
    m_favorites = handover.favorites;
    m_orders = handover.orders;
    m_addresses = handover.addresses;
    m_recipients = handover.recipients;
}

// A restored token takes the identity from 0 to 1, a sign-out back to 0 and the next sign-in to 2,
// so no number is reused. A refreshed profile keeps its number and emits neither identity signal.
// A start without a token leaves the identity at 0 and emits identityChanged alone, because
// sameServed holds servedChanged back.
void SessionNotifier::publish(SessionState next, bool newSignIn, bool sameServed)
{
    if (newSignIn)
        ++m_signIns;
    const bool wasKnown = m_known;
    const quint64 previous = m_identity;
    // Once true this stays true, and both fields are set before setState so that a stateChanged
    // handler already reads the new identity.
    m_known = m_known || !isLoading(next);
    m_identity = isAuthenticated(next) ? m_signIns : 0;
    setState(std::move(next));
    // The loaders take in the change before the screens hear of it.
    if (m_identity != previous || (m_known != wasKnown && !sameServed))
        emit servedChanged();
    if (m_identity != previous || m_known != wasKnown)
        emit identityChanged();
}

SessionNotifier::Phase SessionNotifier::phase() const
{
    if (isLoading(state()))
        return Loading;
    return signedIn() ? Authenticated : Guest;
}

QVariant SessionNotifier::meValue() const
{
    const Me *profile = me();
    // The nullptr variant reaches QML as null instead of undefined.
    return profile ? QVariant::fromValue(*profile) : QVariant::fromValue(nullptr);
}

QCoro::Task<> SessionNotifier::restore()
{
    QPointer<SessionNotifier> self(this);
    std::optional<QString> token;
    try {
        token = co_await m_tokens.read();
    } catch (...) {
        token.reset(); // an unreadable keychain means a guest start
    }
    if (!self)
        co_return;
    if (!token) {
        publish(SessionGuest{}, false, true);
        co_return;
    }

    const auto [profile, refused] = co_await checkToken(m_auth);
    if (!self)
        co_return;
    if (profile) {
        publish(SessionAuthenticated{*profile}, true);
        // The cart and favourites load while the shopper already sees the
        // start route.
        runDetached(handOver(false));
        co_return;
    }
    if (refused) {
        try {
            co_await m_tokens.clear();
        } catch (...) {
            // The next start asks the server again and clears it then.
        }
        if (!self)
            co_return;
    }
    m_restorePending = !refused;
    publish(SessionGuest{});
}

QCoro::Task<> SessionNotifier::retryRestore()
{
    if (!m_restorePending || m_retrying || signedIn() || m_ending)
        co_return;
    QPointer<SessionNotifier> self(this);
    m_retrying = true;
    std::optional<QString> token;
    try {
        token = co_await m_tokens.read();
    } catch (...) {
    }
    TokenCheck check;
    if (self && token)
        check = co_await checkToken(m_auth);
    if (!self)
        co_return;
    auto &[profile, refused] = check;
    m_retrying = false;
    // A sign-in or sign-out meanwhile settled the question.
    if (!m_restorePending || signedIn() || m_ending)
        co_return;
    if (!token || refused) {
        m_restorePending = false;
        if (refused) {
            try {
                co_await m_tokens.clear();
            } catch (...) {
            }
        }
        co_return;
    }
    if (!profile)
        co_return;
    m_restorePending = false;
    // As at a sign-in: what the guest put in the cart meanwhile moves into
    // the account before the loaders hear of the shopper.
    co_await handOver(true);
    if (self && !signedIn() && !m_ending)
        publish(SessionAuthenticated{std::move(*profile)}, true);
}

// Texts are taken by value because a reference could dangle once the caller goes on after the
// first suspension.
QCoro::Task<> SessionNotifier::login(QString email, QString password)
{
    QPointer<SessionNotifier> self(this);
    SignInResult result = co_await m_auth.login(email, password);
    if (!self)
        co_return;
    co_await signedInWith(std::move(result.token), std::move(result.user));
}

QCoro::Task<> SessionNotifier::registerAccount(QString email, bool marketing, QString name, QString password,
                                               std::optional<QString> phone)
{
    QPointer<SessionNotifier> self(this);
    // Named, not a braced temporary inside the co_await: GCC 12 destroys such
    // a temporary twice, releasing the shopper's texts under the caller.
    AuthRepository::Registration form{email, marketing, name, password, phone};
    SignInResult result = co_await m_auth.registerAccount(std::move(form));
    if (!self)
        co_return;
    co_await signedInWith(std::move(result.token), std::move(result.user));
}

QCoro::Task<> SessionNotifier::signedInWith(QString token, Me user)
{
    QPointer<SessionNotifier> self(this);
    co_await m_tokens.write(token);
    if (!self)
        co_return;
    m_restorePending = false;
    // The guest's cart and favourites move into the account before anyone
    // hears of the sign-in: every screen and loader that follows the session
    // then loads once, and what it loads already holds the merged cart (a
    // checkout opened by the sign-in must show what will be ordered).
    co_await handOver(true);
    if (!self)
        co_return;
    // The orders follow the new identity by themselves (servedChanged).
    publish(SessionAuthenticated{std::move(user)}, true);
}

QCoro::Task<> SessionNotifier::handOver(bool merge)
{
    QPointer<SessionNotifier> self(this);
    if (m_cart)
        co_await m_cart->onSignedIn(merge);
    if (!self)
        co_return;
    if (m_favorites)
        co_await m_favorites->onSignedIn(merge);
}



// Both callers publish the guest state first, so whatever reacts here already sees nobody signed
// in. Nothing is awaited, hence no QPointer guard.
void SessionNotifier::afterSignOut()
{
    if (m_cart)
        m_cart->onSignedOut();
    if (m_favorites)
        m_favorites->onSignedOut();
    for (LoaderBase *loader : {m_orders.data(), m_addresses.data(), m_recipients.data()}) {
        if (loader)
            loader->invalidate();
    }
}

QCoro::Task<> SessionNotifier::logout()
{
    QPointer<SessionNotifier> self(this);
    // An expiry reported by the logout request itself is this same sign-out.
    m_ending = true;
    try {
        co_await m_auth.logout();
    } catch (const std::exception &) {
        // Offline or already invalid: signing out still succeeds here.
    }
    if (!self)
        co_return;
    std::optional<ApiException> keychainFailure;
    try {
        co_await m_tokens.clear();
    } catch (const ApiException &e) {
        keychainFailure = e;
    }
    if (!self)
        co_return;
    m_ending = false;
    m_restorePending = false;
    publish(SessionGuest{});
    afterSignOut();
    if (keychainFailure)
        throw *keychainFailure;
}

QCoro::Task<> SessionNotifier::handleExpired(std::optional<ApiException> refusal)
{
    if (!signedIn() || m_ending)
        co_return;
    QPointer<SessionNotifier> self(this);
    m_ending = true;
    try {
        co_await m_tokens.clear();
    } catch (...) {
        // The server no longer accepts the token; a copy the keychain refused
        // to delete is cleared at the next start.
    }
    if (!self)
        co_return;
    m_ending = false;
    if (!signedIn())
        co_return;
    publish(SessionGuest{});
    afterSignOut();
    emit sessionEnded(endNotice(refusal));
}

QString SessionNotifier::endNotice(const std::optional<ApiException> &refusal)
{
    if (refusal && refusal->statusCode() == 403)
        return refusal->message();
    return QStringLiteral("Сеанс завершён. Войдите снова.");
}

QCoro::Task<> SessionNotifier::refresh()
{
    if (!signedIn())
        co_return;
    QPointer<SessionNotifier> self(this);
    try {
        Me profile = co_await m_auth.me();
        // A sign-out while the profile was on its way wins.
        if (self && signedIn())
            publish(SessionAuthenticated{std::move(profile)});
    } catch (const ApiException &) {
        // The state stays as it was.
    }
}

QCoro::Task<> SessionNotifier::updateProfile(QString email, bool marketing, QString name, std::optional<QString> phone)
{
    QPointer<SessionNotifier> self(this);
    AuthRepository::ProfileChange change{email, marketing, name, phone}; // named: see registerAccount
    // The profile the server returns is what gets published, not the submitted values. Unlike in
    // refresh(), a failure reaches the caller.
    Me profile = co_await m_auth.update(std::move(change));
    if (self && signedIn())
        publish(SessionAuthenticated{std::move(profile)});
}

QCoro::Task<> SessionNotifier::changePassword(QString current, QString password)
{
    // No member is used after this await, so no guard is needed; state and identity stay as they
    // are.
    co_await m_auth.changePassword(current, password);
}

QCoro::QmlTask SessionNotifier::login(const QVariant &email, const QVariant &password)
{
    // The converted texts select the coroutine overload of the same name, not this one again.
    return qmlAction(login(qmlText(email), qmlText(password)));
}

QCoro::QmlTask SessionNotifier::registerAccount(const QVariant &email, const QVariant &marketing, const QVariant &name,
                                                const QVariant &password, const QVariant &phone)
{
    return qmlAction(registerAccount(qmlText(email), marketing.toBool(), qmlText(name), qmlText(password),
                                     qmlOptionalText(phone)));
}

QCoro::QmlTask SessionNotifier::signOut() { return qmlAction(logout()); }

void SessionNotifier::reloadProfile() { runDetached(refresh()); }

QCoro::QmlTask SessionNotifier::updateProfile(const QVariant &email, const QVariant &marketing, const QVariant &name,
                                              const QVariant &phone)
{
    return qmlAction(updateProfile(qmlText(email), marketing.toBool(), qmlText(name), qmlOptionalText(phone)));
}

QCoro::QmlTask SessionNotifier::changePassword(const QVariant &current, const QVariant &password)
{
    return qmlAction(changePassword(qmlText(current), qmlText(password)));
}

} // namespace shop
