/*
 * Sends the question in a detached coroutine and turns the result into either the `sent` signal or
 * an error text. Sending is set and the old error cleared before the request starts; a refusal
 * puts its text in the error and reopens sending. The setters emit only on a real change.
 */
#include "features/product/question_model.h"

#include "core/api_exception.h"
#include "providers/app_scope.h"
#include "providers/detached.h"
#include "providers/question_action.h"

#include <QPointer>

namespace shop {

QuestionModel::QuestionModel(QObject *parent) : QuestionModel(AppScope::current(), parent) {}

QuestionModel::QuestionModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

void QuestionModel::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    m_slug = slug;
    emit slugChanged();
}

void QuestionModel::setSending(bool sending)
{
    if (sending == m_sending)
        return;
    m_sending = sending;
    emit sendingChanged();
}

void QuestionModel::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

void QuestionModel::send(const QString &text)
{
    if (m_sending)
        return;
    if (!m_scope) {
        setError(QStringLiteral("Что-то пошло не так."));
        return;
    }
    setSending(true);
    setError(QString());
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would die with the lambda object at the first suspension.
    runDetached([](QPointer<QuestionModel> self, QPointer<AppScope> scope, QString slug,
                   QString body) -> QCoro::Task<> {
        QString message;
        QString refusal;
        try {
            message = co_await askQuestion(scope->session(), scope->ordersRepository(), slug, body);
        } catch (const std::exception &e) {
            refusal = errorText(e);
            // An empty refusal means success further down, so a failure must never leave it empty.
            if (refusal.isEmpty())
                refusal = QStringLiteral("Что-то пошло не так.");
        }
        // The sheet may have closed meanwhile: then nothing is left to tell.
        if (!self)
            co_return;
        if (refusal.isEmpty()) {
            emit self->sent(message);
            co_return;
        }
        self->setError(refusal);
        self->setSending(false);
    }(QPointer<QuestionModel>(this), m_scope, m_slug, text.trimmed()));
}

} // namespace shop
