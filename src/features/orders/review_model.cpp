/*
 * Holds the state of one review form and sends it to the shop. Setters signal real changes alone,
 * so bindings are not rerun for equal values. A send checks consent, marks itself as under way,
 * awaits the request, then clears the mark and shows field messages if it was refused.
 */
#include "features/orders/review_model.h"

#include "data/orders_repository.h"
#include "features/orders/orders_rules.h"
#include "providers/action_result.h"
#include "providers/app_scope.h"

namespace shop {

ReviewModel::ReviewModel(QObject *parent) : ReviewModel(AppScope::current(), parent) {}

ReviewModel::ReviewModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

void ReviewModel::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    m_slug = slug;
    emit slugChanged();
}

void ReviewModel::setRating(int rating)
{
    // Clamped before the comparison, so setting 9 while the rating is 5 signals nothing.
    rating = std::clamp(rating, 1, 5);
    if (rating == m_rating)
        return;
    m_rating = rating;
    emit ratingChanged();
}

QString ReviewModel::ratingWord() const { return orders::ratingWord(m_rating); }

void ReviewModel::setConsent(bool consent)
{
    if (consent == m_consent)
        return;
    m_consent = consent;
    emit consentChanged();
}

void ReviewModel::setErrors(const QVariantMap &errors)
{
    if (errors == m_errors)
        return;
    m_errors = errors;
    emit errorsChanged();
}

void ReviewModel::setSending(bool sending)
{
    if (sending == m_sending)
        return;
    m_sending = sending;
    emit sendingChanged();
}

QCoro::QmlTask ReviewModel::send(const QString &body, const QString &advantages, const QString &disadvantages)
{
    return qmlAction(sendNow(body, advantages, disadvantages));
}

// The texts are taken by value because the coroutine may outlive the caller's strings.
QCoro::Task<> ReviewModel::sendNow(QString body, QString advantages, QString disadvantages)
{
    if (!m_consent) {
        const QVariantMap errors{{QStringLiteral("consent"), orders::consentMessage()}};
        setErrors(errors);
        throw ApiException(orders::consentMessage(), std::nullopt, FieldErrors{{QStringLiteral("consent"), {orders::consentMessage()}}});
    }
    // The mark is tested and set before the first suspension, so a second call during a request is
    // turned away.
    if (!m_scope || m_sending)
        throw ApiException(QStringLiteral("Отзыв уже отправляется."));
    // The model may be destroyed while the request is awaited, so members are touched afterwards
    // only if this pointer still holds.
    QPointer<ReviewModel> self(this);
    setSending(true);
    setErrors({});
    const ReviewForm form = orders::reviewForm(body, advantages, disadvantages, m_rating);
    try {
        co_await m_scope->orderWrites()->review(m_slug, form);
    } catch (const ApiException &e) {
        if (self) {
            setErrors(orders::reviewErrors(e));
            setSending(false);
        }
        // Rethrown after updating the form, so the awaiting caller also learns of the refusal.
        throw;
    } catch (...) {
        if (self)
            setSending(false);
        throw;
    }
    if (self)
        setSending(false);
}

} // namespace shop
