/*
 * Carries one sign-in from the page's fields to the session. submit turns the QML values into
 * texts, attempt checks them and raises the busy state, signIn starts the login, and the base
 * class's finish awaits it and lowers the busy state again.
 */
#include "features/auth/login_model.h"

#include "core/env.h"
#include "core/local_store.h"
#include "features/auth/auth_rules.h"
#include "providers/app_scope.h"
#include "router/routes.h"

namespace shop {

LoginModel::LoginModel(QObject *parent) : LoginModel(AppScope::current(), parent) {}

LoginModel::LoginModel(AppScope *scope, QObject *parent) : AuthFormModel(scope, parent) {}

QString LoginModel::registerRoute() const { return Routes::registration(next()); }
QString LoginModel::forgotPasswordUrl() const { return Env::siteUrl() + QStringLiteral("/forgot-password"); }
QString LoginModel::lastEmail() const { return m_scope ? m_scope->localStore().lastEmail() : QString(); }

QCoro::Task<ActionResult> LoginModel::attempt(QString email, QString password)
{
    // m_loading stays set until finish ends, so a second press during a request sends nothing.
    if (m_loading || !m_scope)
        return notSent();
    m_emailError = auth::emailError(email);
    m_passwordError = auth::signInPasswordError(password);
    // Both validators have run by now, so two bad fields show their messages together.
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty()) {
        emit formChanged();
        return notSent();
    }
    m_loading = true;
    m_error.clear();
    emit formChanged();
    return signIn(email.trimmed(), std::move(password));
}

QCoro::Task<ActionResult> LoginModel::signIn(QString email, QString password)
{
    // The e-mail is passed without a move because finish still needs it; the password is not
    // needed again and is moved on.
    QCoro::Task<> request = m_scope->session()->login(email, std::move(password));
    return finish(std::move(request), std::move(email));
}

QCoro::QmlTask LoginModel::submit(const QVariant &email, const QVariant &password)
{
    return attempt(qmlText(email), qmlText(password));
}

} // namespace shop
