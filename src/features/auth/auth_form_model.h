#pragma once
// What the sign-in and registration pages' view-models share: the route's
// `next` and where a success leads, the validators' e-mail and password
// messages, the refusal's message, the busy state while the request runs and
// the hidden or shown password. Each page's model adds its own fields, links
// and request.
#include "providers/action_result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class AuthFormModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString next READ next WRITE setNext NOTIFY nextChanged)
    // Where a success leads: `next` when it is a page of this application.
    Q_PROPERTY(QString target READ target NOTIFY nextChanged)
    // The server's refusal.
    Q_PROPERTY(QString error READ error NOTIFY formChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY formChanged)
    Q_PROPERTY(bool obscure READ obscure WRITE setObscure NOTIFY obscureChanged)
public:
    QString next() const { return m_next; }
    void setNext(const QString &next);
    QString target() const;
    QString error() const { return m_error; }
    bool loading() const { return m_loading; }
    bool obscure() const { return m_obscure; }
    void setObscure(bool obscure);

signals:
    void nextChanged();
    void formChanged();
    void obscureChanged();

protected:
    AuthFormModel(AppScope *scope, QObject *parent);

    // Runs the page's request to its end: a success remembers `email` on this
    // machine (the sign-in page offers it the next time), a refusal is kept
    // (refused()), and the busy state ends. Answers how it went, also when
    // this model is gone by then.
    QCoro::Task<ActionResult> finish(QCoro::Task<> request, QString email);
    // Keeps what the page shows of a refusal: its message.
    virtual void refused(const ActionResult &result);

    QPointer<AppScope> m_scope;
    QString m_emailError;
    QString m_passwordError;
    QString m_error;
    bool m_loading = false;

private:
    QString m_next;
    bool m_obscure = true;
};

} // namespace shop
