#pragma once
// The registration page's view-model: the validators' messages and the
// server's first message for each field, the consent and advertising flags,
// the refusal's message above the button, the busy state, the hidden or shown
// password, and where the page leads (`next` once registered, only a page of
// this application; the sign-in page keeping `next`; the site's documents).
// RegisterScreen.qml creates one with the route's `next`.
//
// The typed texts stay in the page's fields; this model reads them on submit.
#include "features/auth/auth_form_model.h"

#include <QCoroQmlTask>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class RegisterModel : public shop::AuthFormModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString loginRoute READ loginRoute NOTIFY nextChanged)
    Q_PROPERTY(QString termsUrl READ termsUrl CONSTANT)
    Q_PROPERTY(QString privacyUrl READ privacyUrl CONSTANT)
    Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY flagsChanged)
    Q_PROPERTY(bool marketing READ marketing WRITE setMarketing NOTIFY flagsChanged)
    // What shows under each field: the validator's message, else the
    // server's first message for it from the last attempt.
    Q_PROPERTY(QString nameError READ nameError NOTIFY formChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY formChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY formChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY formChanged)
public:
    explicit RegisterModel(QObject *parent = nullptr);
    explicit RegisterModel(AppScope *scope, QObject *parent = nullptr);

    QString loginRoute() const;
    QString termsUrl() const;
    QString privacyUrl() const;
    bool consent() const { return m_consent; }
    void setConsent(bool consent);
    bool marketing() const { return m_marketing; }
    void setMarketing(bool marketing);
    QString nameError() const;
    QString emailError() const;
    QString phoneError() const;
    QString passwordError() const;

    // Checks the fields and the consent and, when they pass, registers
    // (submit() from QML) with the name, e-mail and phone trimmed (no phone
    // when it is blank), the password exactly as typed, and the advertising
    // flag. Answers like LoginModel::attempt; a refusal also keeps the
    // server's field messages.
    QCoro::Task<ActionResult> attempt(QString name, QString email, QString phone, QString password);
    Q_INVOKABLE QCoro::QmlTask submit(const QVariant &name, const QVariant &email, const QVariant &phone,
                                      const QVariant &password);

signals:
    void flagsChanged();

private:
    QCoro::Task<ActionResult> signUp(QString name, QString email, QString phone, QString password);
    // Keeps the refusal's message and the server's messages for the fields.
    void refused(const ActionResult &result) override;

    bool m_consent = false;
    bool m_marketing = false;
    QString m_nameError;
    QVariantMap m_serverErrors;
};

} // namespace shop
