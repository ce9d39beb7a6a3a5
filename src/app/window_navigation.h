#pragma once
// One window's navigation: its router (the page and tab stacks), opened on a
// start route and told every new session state, so that the redirect follows
// the session in every window on its own. The state the windows show belongs
// to the application (AppScope) and is shared by all of them.
#include <QObject>
#include <QString>

namespace shop {

class Router;
class SessionNotifier;

class WindowNavigation : public QObject {
    Q_OBJECT
public:
    // `session` outlives the navigation.
    WindowNavigation(const QString &startRoute, SessionNotifier *session, QObject *parent = nullptr);

    Router *router() const { return m_router; }

private:
    void followSession();

    SessionNotifier *m_session;
    Router *m_router;
};

} // namespace shop
