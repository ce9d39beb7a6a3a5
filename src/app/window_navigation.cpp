#include "window_navigation.h"
#include "providers/session_notifier.h"
#include "router/router.h"

namespace shop {

namespace {

SessionPhase routerPhase(SessionNotifier::Phase phase)
{
    switch (phase) {
    case SessionNotifier::Loading:
        return SessionPhase::Loading;
    case SessionNotifier::Guest:
        return SessionPhase::Guest;
    case SessionNotifier::Authenticated:
        break;
    }
    return SessionPhase::Authenticated;
}

} // namespace

WindowNavigation::WindowNavigation(const QString &startRoute, SessionNotifier *session, QObject *parent)
    : QObject(parent), m_session(session), m_router(new Router(startRoute, this))
{
    // The router refreshes its redirect whenever who is served changes, once
    // the loaders have taken in the change: a screen the redirect opens (the
    // checkout after a sign-in) then loads once, for the new shopper. (A
    // refreshed profile of the same shopper changes no route.)
    connect(m_session, &SessionNotifier::identityChanged, m_router, [this] { followSession(); });
    // A window opened once the session is known leaves the splash at once.
    followSession();
}

void WindowNavigation::followSession() { m_router->setSessionPhase(routerPhase(m_session->phase())); }

} // namespace shop
