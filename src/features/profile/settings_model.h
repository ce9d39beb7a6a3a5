#pragma once
// The settings page's view-model: the profile form's starting values (the
// profile the session holds when the page opens; later changes of the session
// do not overwrite what is typed), and the two forms' saves, each with its own
// busy flag and its own field errors, so a refused password change never shows
// its messages under the profile form and a profile save leaves the password
// form's messages alone. SettingsScreen.qml creates one.
#include "providers/action_result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class SettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialName READ initialName CONSTANT)
    Q_PROPERTY(QString initialPhone READ initialPhone CONSTANT)
    Q_PROPERTY(QString initialEmail READ initialEmail CONSTANT)
    Q_PROPERTY(bool initialMarketing READ initialMarketing CONSTANT)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool savingProfile READ savingProfile NOTIFY profileFormChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY profileFormChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY profileFormChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY profileFormChanged)
    Q_PROPERTY(bool savingPassword READ savingPassword NOTIFY passwordFormChanged)
    Q_PROPERTY(QString currentPasswordError READ currentPasswordError NOTIFY passwordFormChanged)
    Q_PROPERTY(QString newPasswordError READ newPasswordError NOTIFY passwordFormChanged)
    Q_PROPERTY(QString repeatPasswordError READ repeatPasswordError NOTIFY passwordFormChanged)
    Q_PROPERTY(QString settingsRoute READ settingsRoute CONSTANT)
    // The desktop's notifications of a favourite's lower price or return to
    // stock; kept on this machine at once, not sent to the shop.
    Q_PROPERTY(bool favoriteAlerts READ favoriteAlerts WRITE setFavoriteAlerts NOTIFY favoriteAlertsChanged)
public:
    explicit SettingsModel(QObject *parent = nullptr);
    explicit SettingsModel(AppScope *scope, QObject *parent = nullptr);

    QString initialName() const { return m_name; }
    QString initialPhone() const { return m_phone; }
    QString initialEmail() const { return m_email; }
    bool initialMarketing() const { return m_marketing; }
    bool signedIn() const;
    bool savingProfile() const { return m_savingProfile; }
    QString nameError() const;
    QString phoneError() const;
    QString emailError() const;
    bool savingPassword() const { return m_savingPassword; }
    QString currentPasswordError() const;
    QString newPasswordError() const;
    QString repeatPasswordError() const;
    QString settingsRoute() const;
    bool favoriteAlerts() const;
    void setFavoriteAlerts(bool on);

    // Saves the profile with the texts trimmed. Answers ok, or the refusal's
    // message (the server's field messages show under the fields). A save
    // while one runs answers not ok with no message and sends nothing.
    QCoro::Task<ActionResult> saveProfile(QString name, QString phone, QString email, bool marketing);
    // Changes the password with the texts exactly as typed, once the repeated
    // one equals the new one; a mismatch shows under the repeat field, answers
    // not ok with no message and sends nothing.
    QCoro::Task<ActionResult> savePassword(QString current, QString password, QString repeated);

    Q_INVOKABLE QCoro::QmlTask saveProfile(const QVariant &name, const QVariant &phone, const QVariant &email,
                                           const QVariant &marketing);
    Q_INVOKABLE QCoro::QmlTask savePassword(const QVariant &current, const QVariant &password,
                                            const QVariant &repeated);

signals:
    void sessionChanged();
    void profileFormChanged();
    void passwordFormChanged();
    // The end of a save, only while this model (its page) lives: a save that
    // ends after the page closed tells nobody.
    void profileSaved();
    void profileRefused(const QString &message);
    void passwordSaved();
    void passwordRefused(const QString &message);
    void favoriteAlertsChanged();

private:
    QCoro::Task<ActionResult> sendProfile(QString name, QString phone, QString email, bool marketing);
    QCoro::Task<ActionResult> sendPassword(QString current, QString password);

    QPointer<AppScope> m_scope;
    QString m_name;
    QString m_phone;
    QString m_email;
    bool m_marketing = false;
    bool m_savingProfile = false;
    bool m_savingPassword = false;
    QVariantMap m_profileErrors;  // field key → first message
    QVariantMap m_passwordErrors; // field key → first message
};

} // namespace shop
