/*
 * Holds the state that the two auth forms share and ends their requests. A page's model raises
 * m_loading and hands its task to finish, which awaits it, stores the outcome and lowers the flag.
 */
#include "features/auth/auth_form_model.h"

#include "core/local_store.h"
#include "features/auth/auth_rules.h"
#include "providers/app_scope.h"

namespace shop {

AuthFormModel::AuthFormModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

void AuthFormModel::setNext(const QString &next)
{
    if (next == m_next)
        return;
    m_next = next;
    emit nextChanged();
}

QString AuthFormModel::target() const { return auth::afterSignIn(m_next); }

void AuthFormModel::setObscure(bool obscure)
{
    if (obscure == m_obscure)
        return;
    m_obscure = obscure;
    emit obscureChanged();
}

void AuthFormModel::refused(const ActionResult &result) { m_error = result.message; }

QCoro::Task<ActionResult> AuthFormModel::finish(QCoro::Task<> request, QString email)
{
    // Both pointers are taken before the wait, since this model may be destroyed during it.
    // Afterwards the local scope still lets the e-mail be remembered, and members are touched only
    // once self is checked.
    const QPointer<AuthFormModel> self(this);
    const QPointer<AppScope> scope = m_scope;
    const ActionResult result = co_await resultOf(std::move(request));
    if (result.ok && scope)
        scope->localStore().setLastEmail(email);
    if (!self)
        co_return result;
    if (!result.ok)
        refused(result);
    m_loading = false;
    emit formChanged();
    co_return result;
}

} // namespace shop
