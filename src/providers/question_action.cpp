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
    QString confirmation;
    try {
        confirmation = co_await orders.ask(std::move(slug), std::move(body));
    } catch (const ApiException &e) {
        if (!e.outcomeUnknown())
            throw;
        // A question shows only once the shop has answered it, so nothing can
        // be read back yet; asking again could leave it twice.
        throw ApiException::unknownOutcome(QStringLiteral(
            "Связь прервалась — не знаем, дошёл ли вопрос. Ответ магазина появится в вопросах о товаре; не задавайте его снова сразу."));
    }
    co_return confirmation;
}

} // namespace shop
