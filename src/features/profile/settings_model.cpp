/*
 * Two independent forms, profile and password, take the same path: the QML overload converts its
 * values, the typed overload turns the call away or marks the form busy, and a private coroutine
 * waits for the session and reports the outcome. Each form has one change signal covering its busy
 * flag and its error texts, so both are updated before it is emitted. The starting values are
 * copied once in the constructor, while the sign-in state and the favourites switch are read live
 * from the scope.
 */
#include "features/profile/settings_model.h"

#include "features/profile/profile_rules.h"
#include "providers/app_scope.h"
#include "router/routes.h"

namespace shop {

namespace {
// These keys look up messages in the field errors a refused save brings back, so they must match
// the names used there.
const QString kName = QStringLiteral("name");
const QString kPhone = QStringLiteral("phone");
const QString kEmail = QStringLiteral("email");
const QString kCurrentPassword = QStringLiteral("current_password");
const QString kPassword = QStringLiteral("password");
const QString kConfirmation = QStringLiteral("password_confirmation");
} // namespace

SettingsModel::SettingsModel(QObject *parent) : SettingsModel(AppScope::current(), parent) {}

SettingsModel::SettingsModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    connect(scope->session(), &NotifierBase::stateChanged, this, &SettingsModel::sessionChanged);
    connect(scope->favoriteWatch(), &FavoriteWatch::alertsOnChanged, this, &SettingsModel::favoriteAlertsChanged);
    // A missing phone becomes an empty text here, and sendProfile() turns an empty text back into
    // no phone.
    if (const Me *me = scope->session()->me()) {
        m_name = me->name;
        m_phone = me->phone.value_or(QString());
        m_email = me->email;
        m_marketing = me->marketingConsent;
    }
}

bool SettingsModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }
// A key that is absent gives an empty text, which means the field has no error.
QString SettingsModel::nameError() const { return m_profileErrors.value(kName).toString(); }
QString SettingsModel::phoneError() const { return m_profileErrors.value(kPhone).toString(); }
QString SettingsModel::emailError() const { return m_profileErrors.value(kEmail).toString(); }
QString SettingsModel::currentPasswordError() const { return m_passwordErrors.value(kCurrentPassword).toString(); }
QString SettingsModel::newPasswordError() const { return m_passwordErrors.value(kPassword).toString(); }
QString SettingsModel::repeatPasswordError() const { return m_passwordErrors.value(kConfirmation).toString(); }
QString SettingsModel::settingsRoute() const { return Routes::settings(); }

bool SettingsModel::favoriteAlerts() const { return m_scope && m_scope->favoriteWatch()->alertsOn(); }

void SettingsModel::setFavoriteAlerts(bool on)
{
    if (m_scope)
        m_scope->favoriteWatch()->setAlertsOn(on);
}

QCoro::Task<ActionResult> SettingsModel::saveProfile(QString name, QString phone, QString email, bool marketing)
{
    if (m_savingProfile || !m_scope)
        return notSent();
    // Set before the coroutine starts, so a second call made while the first waits is turned away
    // by the check above.
    m_savingProfile = true;
    m_profileErrors.clear();
    emit profileFormChanged();
    return sendProfile(name.trimmed(), phone.trimmed(), email.trimmed(), marketing);
}

QCoro::Task<ActionResult> SettingsModel::sendProfile(QString name, QString phone, QString email, bool marketing)
{
    const QPointer<SettingsModel> self(this);
    std::optional<QString> maybePhone;
    // The text is already trimmed, so a phone of spaces alone is also sent as no phone.
    if (!phone.isEmpty())
        maybePhone = phone;
    const ActionResult result =
        co_await resultOf(m_scope->session()->updateProfile(email, marketing, name, maybePhone));
    // The page may have closed during the wait and destroyed this model. From here on members may
    // be touched only if it still lives; the result is a local and can be returned either way.
    if (!self)
        co_return result;
    if (!result.ok)
        m_profileErrors = result.fieldErrors;
    // The flag drops before the signals, so a handler sees the form idle and may start another
    // save.
    m_savingProfile = false;
    emit profileFormChanged();
    if (result.ok)
        emit profileSaved();
    else
        emit profileRefused(result.message);
    co_return result;
}

QCoro::Task<ActionResult> SettingsModel::savePassword(QString current, QString password, QString repeated)
{
    if (m_savingPassword || !m_scope)
        return notSent();
    const QString mismatch = profile::passwordMismatch(password, repeated);
    if (!mismatch.isEmpty()) {
        // The whole map is replaced, so messages of an earlier refusal disappear. The busy flag
        // has not been set yet and needs no reset.
        m_passwordErrors = {{kConfirmation, mismatch}};
        emit passwordFormChanged();
        return notSent();
    }
    m_savingPassword = true;
    m_passwordErrors.clear();
    emit passwordFormChanged();
    return sendPassword(std::move(current), std::move(password));
}

QCoro::Task<ActionResult> SettingsModel::sendPassword(QString current, QString password)
{
    const QPointer<SettingsModel> self(this);
    const ActionResult result =
        co_await resultOf(m_scope->session()->changePassword(std::move(current), std::move(password)));
    if (!self)
        co_return result;
    // On success the map stays as savePassword() left it, empty.
    if (!result.ok)
        m_passwordErrors = result.fieldErrors;
    m_savingPassword = false;
    emit passwordFormChanged();
    if (result.ok)
        emit passwordSaved();
    else
        emit passwordRefused(result.message);
    co_return result;
}

QCoro::QmlTask SettingsModel::saveProfile(const QVariant &name, const QVariant &phone, const QVariant &email,
                                          const QVariant &marketing)
{
    // The converted arguments select the typed overload, so this does not call itself; the task it
    // returns is wrapped for QML.
    return saveProfile(qmlText(name), qmlText(phone), qmlText(email), marketing.toBool());
}

QCoro::QmlTask SettingsModel::savePassword(const QVariant &current, const QVariant &password,
                                           const QVariant &repeated)
{
    return savePassword(qmlText(current), qmlText(password), qmlText(repeated));
}

} // namespace shop
