#include "providers/question_action.h"

#include "core/api_exception.h"
#include "data/orders_repository.h"
#include "providers/session_notifier.h"

namespace shop {

QCoro::Task<QString> askQuestion(SessionNotifier *session, OrdersRepository &orders, QString slug, QString body)
{
    // Only a signed-in shopper asks: a guest's request would be refused anyway.
    if (!session || !session->signedIn())
        throw ApiException(QStringLiteral("Войдите, чтобы задать вопрос."));
    co_return co_await orders.ask(std::move(slug), std::move(body));
}

} // namespace shop
