/*
 * Carries a registration from the page's fields to the session, with the consent flag and the
 * server's field messages as further grounds for refusal. attempt checks and raises the busy
 * state, signUp sends, and the base class's finish awaits the answer. On a refusal finish calls
 * the override of refused here, which fills m_serverErrors before formChanged makes QML read the
 * field getters again.
 */
#include "features/auth/register_model.h"

#include "core/env.h"
#include "features/auth/auth_rules.h"
#include "providers/app_scope.h"
#include "router/routes.h"

namespace shop {

RegisterModel::RegisterModel(QObject *parent) : RegisterModel(AppScope::current(), parent) {}

RegisterModel::RegisterModel(AppScope *scope, QObject *parent) : AuthFormModel(scope, parent) {}

QString RegisterModel::loginRoute() const { return Routes::login(next()); }
QString RegisterModel::termsUrl() const { return Env::siteUrl() + QStringLiteral("/terms"); }
QString RegisterModel::privacyUrl() const { return Env::siteUrl() + QStringLiteral("/privacy"); }

void RegisterModel::setConsent(bool consent)
{
    // Setting the same value emits nothing, so a QML binding that writes back what it read does
    // not go round again.
    if (consent == m_consent)
        return;
    m_consent = consent;
    emit flagsChanged();
}

void RegisterModel::setMarketing(bool marketing)
{
    if (marketing == m_marketing)
        return;
    m_marketing = marketing;
    emit flagsChanged();
}

QString RegisterModel::nameError() const
{
    return auth::fieldMessage(m_nameError, m_serverErrors, QStringLiteral("name"));
}
QString RegisterModel::emailError() const
{
    return auth::fieldMessage(m_emailError, m_serverErrors, QStringLiteral("email"));
}
// The phone has no validator, so the first argument is empty and only the server's message can
// show.
QString RegisterModel::phoneError() const { return auth::fieldMessage({}, m_serverErrors, QStringLiteral("phone")); }
QString RegisterModel::passwordError() const
{
    return auth::fieldMessage(m_passwordError, m_serverErrors, QStringLiteral("password"));
}

QCoro::Task<ActionResult> RegisterModel::attempt(QString name, QString email, QString phone, QString password)
{
    if (m_loading || !m_scope)
        return notSent();
    m_nameError = auth::nameError(name);
    m_emailError = auth::emailError(email);
    m_passwordError = auth::newPasswordError(password);
    // Tests the validators' own members, not the getters: emailError() may still return the
    // server's message from the last request, which would block a corrected form from being sent.
    if (!m_nameError.isEmpty() || !m_emailError.isEmpty() || !m_passwordError.isEmpty()) {
        emit formChanged();
        return notSent();
    }
    // Reached only when the fields pass, so field messages come first. The text goes to m_error
    // because it belongs to no field.
    if (!m_consent) {
        m_error = auth::consentMissingMessage();
        emit formChanged();
        return notSent();
    }
    m_loading = true;
    m_error.clear();
    // Cleared only once every check has passed, so an attempt stopped above keeps the server's
    // messages from the last request.
    m_serverErrors.clear();
    emit formChanged();
    return signUp(name.trimmed(), email.trimmed(), auth::optionalPhone(phone), std::move(password));
}

QCoro::Task<ActionResult> RegisterModel::signUp(QString name, QString email, QString phone, QString password)
{
    // A phone of blanks arrives here trimmed to an empty text and is passed on as no value, not as
    // an empty phone.
    std::optional<QString> maybePhone;
    if (!phone.isEmpty())
        maybePhone = phone;
    QCoro::Task<> request =
        m_scope->session()->registerAccount(email, m_marketing, name, std::move(password), maybePhone);
    return finish(std::move(request), std::move(email));
}

void RegisterModel::refused(const ActionResult &result)
{
    // The base call keeps the general message; without it only the field messages would be stored.
    AuthFormModel::refused(result);
    m_serverErrors = result.fieldErrors;
}

QCoro::QmlTask RegisterModel::submit(const QVariant &name, const QVariant &email, const QVariant &phone,
                                     const QVariant &password)
{
    return attempt(qmlText(name), qmlText(email), qmlText(phone), qmlText(password));
}

} // namespace shop
