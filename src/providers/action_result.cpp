/*
 * Turns the way an awaited action ends into an ActionResult value, so QML reads a refusal from the
 * answer.
 */
#include "providers/action_result.h"

namespace shop {

QCoro::Task<ActionResult> notSent()
{
    ActionResult result;
    result.ok = false;
    co_return result;
}

QString qmlText(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

QCoro::Task<ActionResult> resultOf(QCoro::Task<> action)
{
    // An ApiException keeps its message and field errors; anything else is wrapped in one first,
    // so failure() builds every refusal here.
    try {
        co_await std::move(action);
    } catch (const ApiException &e) {
        co_return ActionResult::failure(e);
    } catch (const std::exception &e) {
        co_return ActionResult::failure(ApiException(errorText(e)));
    } catch (...) {
        co_return ActionResult::failure(ApiException(QStringLiteral("Что-то пошло не так.")));
    }
    co_return ActionResult();
}

QCoro::QmlTask qmlAction(QCoro::Task<> action) { return resultOf(std::move(action)); }

} // namespace shop
