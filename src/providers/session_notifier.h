#pragma once
// The one holder of who is using the program. It owns the bearer token's life
// in the keychain, restores a stored session at start, signs in, registers and
// signs out, ends the session when the API reports it dead, and conducts the
// hand-over of guest data: after every sign-in it tells the cart and the
// favourites to switch to the server, after every sign-out to drop what they
// hold.
#include "core/api_exception.h"
#include "core/state/notifier.h"
#include "providers/session_state.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AuthRepository;
class CartNotifier;
class FavoritesNotifier;
class LoaderBase;
class TokenStorage;

class SessionNotifier : public Notifier<SessionState> {
    Q_OBJECT
    QML_NAMED_ELEMENT(SessionNotifier)
    QML_UNCREATABLE("The session belongs to the application scope.")
    Q_PROPERTY(Phase phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
    Q_PROPERTY(QVariant me READ meValue NOTIFY stateChanged)
public:
    enum Phase { Loading, Guest, Authenticated };
    Q_ENUM(Phase)

    // What the session hands over to at sign-in and sign-out.
    struct Handover {
        CartNotifier *cart = nullptr;
        FavoritesNotifier *favorites = nullptr;
        LoaderBase *orders = nullptr;
        LoaderBase *addresses = nullptr;
        LoaderBase *recipients = nullptr;
    };

    // Starts in Loading and checks the stored token as soon as the current
    // synchronous work is done, or earlier through restoreNow().
    SessionNotifier(const TokenStorage &tokens, AuthRepository &auth, QObject *parent = nullptr);
    ~SessionNotifier() override;
    void setHandover(const Handover &handover);
    // Starts checking the stored token now (once), for an owner whose wiring
    // is complete and who has long synchronous work ahead: the keychain
    // answers meanwhile.
    void restoreNow();

    Phase phase() const;
    bool signedIn() const { return isAuthenticated(state()); }
    // The signed-in shopper's profile, else nothing.
    const Me *me() const { return meOf(state()); }
    QVariant meValue() const;

    // Signs in; completes when the cart and favourites have been handed over.
    // A failure leaves no trace (no token stored, state unchanged) and reaches
    // the caller.
    QCoro::Task<> login(QString email, QString password);
    QCoro::Task<> registerAccount(QString email, bool marketing, QString name, QString password,
                                  std::optional<QString> phone);
    // Always signs out locally, whatever the server says. Throws only when the
    // keychain refused to delete the token (the session is ended anyway).
    QCoro::Task<> logout();
    // The API's report of a dead session (401, or a blocked account), with the
    // shop's refusal when it is known. Does nothing unless someone is signed
    // in; reports that arrive while one is being handled change nothing more.
    // The end is announced by sessionEnded.
    QCoro::Task<> handleExpired(std::optional<ApiException> refusal = std::nullopt);
    // What the shopper is told when the shop ended the session: the shop's
    // own words for a blocked account, else that the session is over.
    static QString endNotice(const std::optional<ApiException> &refusal);
    // Reloads the profile of a signed-in shopper; never reports an ApiException.
    QCoro::Task<> refresh();
    // The start-up check found a stored token but no shop: the token is kept
    // and the shopper browses as a guest meanwhile.
    bool restorePending() const { return m_restorePending; }
    // Asks the shop about that token again (once at a time): signed in when
    // it accepts it (the guest's cart and favourites handed over as at a
    // sign-in), the token forgotten when it refuses, still pending when it
    // does not answer. Does nothing unless a restore is pending.
    QCoro::Task<> retryRestore();
    QCoro::Task<> updateProfile(QString email, bool marketing, QString name, std::optional<QString> phone);
    QCoro::Task<> changePassword(QString current, QString password);

    // QML entry points: each starts the operation and answers its caller
    // with an ActionResult (see action_result.h). Arguments arrive as
    // QVariant and are read as texts, so nothing QML passes can break them.
    Q_INVOKABLE QCoro::QmlTask login(const QVariant &email, const QVariant &password);
    Q_INVOKABLE QCoro::QmlTask registerAccount(const QVariant &email, const QVariant &marketing, const QVariant &name,
                                               const QVariant &password, const QVariant &phone);
    Q_INVOKABLE QCoro::QmlTask signOut();
    Q_INVOKABLE void reloadProfile();
    Q_INVOKABLE QCoro::QmlTask updateProfile(const QVariant &email, const QVariant &marketing, const QVariant &name,
                                             const QVariant &phone);
    Q_INVOKABLE QCoro::QmlTask changePassword(const QVariant &current, const QVariant &password);

    // Who the requests are made for: 0 for nobody known yet or a guest, else a
    // number that changes with every sign-in (a new account, or a new token
    // of the same one) and stays through profile refreshes.
    quint64 identity() const { return m_identity; }

signals:
    // A sign-in, a sign-out, an expiry, or the end of the start-up check:
    // the data of one shopper must not be shown to the next. A refreshed
    // profile of the same shopper does not count.
    void identityChanged();
    // Whose data the server gives changed: like identityChanged, except at
    // the end of a start-up check that found no stored token, since every
    // request made during that check was already a guest's. Loaders follow
    // this one, so a screen opened at start-up is not fetched twice. It is
    // emitted before identityChanged.
    void servedChanged();
    // The shop ended the session without the shopper signing out (expired,
    // revoked, blocked); `message` says so, for a toast.
    void sessionEnded(const QString &message);

private:
    QCoro::Task<> restore();
    // Moves the cart and the favourites to the account: merged into it
    // (`merge`), or loaded from it.
    QCoro::Task<> handOver(bool merge);
    void afterSignOut();
    QCoro::Task<> signedInWith(QString token, Me user);
    // Replaces the state; `newSignIn` starts a new identity. Emits
    // identityChanged after stateChanged when who is served changed.
    // `sameServed` says the requests made so far were already the new
    // state's (a start-up check that found no token).
    void publish(SessionState next, bool newSignIn = false, bool sameServed = false);

    const TokenStorage &m_tokens;
    AuthRepository &m_auth;
    QPointer<CartNotifier> m_cart;
    QPointer<FavoritesNotifier> m_favorites;
    QPointer<LoaderBase> m_orders;
    QPointer<LoaderBase> m_addresses;
    QPointer<LoaderBase> m_recipients;
    bool m_ending = false; // a sign-out or an expiry is clearing the token
    bool m_restoreStarted = false;
    bool m_restorePending = false;
    bool m_retrying = false;
    quint64 m_signIns = 0;
    quint64 m_identity = 0;
    bool m_known = false; // the start-up check is over
};

} // namespace shop
