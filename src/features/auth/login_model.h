#pragma once
// The sign-in page's view-model: the validators' messages under the fields,
// the refusal's message, the busy state while the request runs, the hidden or
// shown password, and where the page leads: `next` once signed in (only a page
// of this application), the registration page keeping `next`, the site's
// forgotten-password page. LoginScreen.qml creates one with the route's `next`.
//
// The typed texts stay in the page's fields; this model only reads them on
// submit, so a refusal never loses them. The password is passed on to the
// session and kept nowhere; the e-mail of a successful sign-in is remembered
// on this machine and offered the next time.
#include "features/auth/auth_form_model.h"

#include <QCoroQmlTask>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class LoginModel : public shop::AuthFormModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString registerRoute READ registerRoute NOTIFY nextChanged)
    Q_PROPERTY(QString forgotPasswordUrl READ forgotPasswordUrl CONSTANT)
    // The e-mail last used to sign in on this machine, or empty.
    Q_PROPERTY(QString lastEmail READ lastEmail CONSTANT)
    Q_PROPERTY(QString emailError READ emailError NOTIFY formChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY formChanged)
public:
    explicit LoginModel(QObject *parent = nullptr);
    explicit LoginModel(AppScope *scope, QObject *parent = nullptr);

    QString registerRoute() const;
    QString forgotPasswordUrl() const;
    QString lastEmail() const;
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }

    // Checks the fields and, when they pass, signs in with the e-mail
    // trimmed and the password exactly as typed (submit() from QML). Answers ok once signed in (the cart
    // and favourites handed over); a refusal answers its message, which the
    // page also shows. A submit while one runs, or one the validators stop,
    // answers not ok with no message and sends nothing.
    QCoro::Task<ActionResult> attempt(QString email, QString password);
    Q_INVOKABLE QCoro::QmlTask submit(const QVariant &email, const QVariant &password);

private:
    QCoro::Task<ActionResult> signIn(QString email, QString password);
};

} // namespace shop
