/*
 * Stateless checks and choices for the two forms. An empty text means a pass, which is what
 * fieldMessage and the models test for.
 */
#include "features/auth/auth_rules.h"

#include "router/redirect.h"
#include "router/routes.h"

namespace shop::auth {

QString emailError(const QString &email)
{
    return email.contains(QLatin1Char('@')) ? QString() : QStringLiteral("Введите почту");
}

QString signInPasswordError(const QString &password)
{
    // Not trimmed, unlike the name below: a password of blanks passes, since it is sent exactly as
    // typed.
    return password.isEmpty() ? QStringLiteral("Введите пароль") : QString();
}

QString nameError(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("Как к вам обращаться?") : QString();
}

QString newPasswordError(const QString &password)
{
    // size() counts UTF-16 units, blanks included: 7 are refused, 8 pass.
    return password.size() < 8 ? QStringLiteral("Не короче 8 символов") : QString();
}

QString consentMissingMessage() { return QStringLiteral("Без согласия с документами регистрация невозможна."); }

QString afterSignIn(const QString &next) { return isAppLocation(next) ? next : Routes::home(); }

QString fieldMessage(const QString &validatorMessage, const QVariantMap &serverErrors, const QString &key)
{
    if (!validatorMessage.isEmpty())
        return validatorMessage;
    // A key the server did not mention gives an invalid QVariant, which reads as an empty text.
    return serverErrors.value(key).toString();
}

QString optionalPhone(const QString &phone) { return phone.trimmed(); }

} // namespace shop::auth
