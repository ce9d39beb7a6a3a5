#pragma once
// Starting an operation nobody awaits. An exception escaping a task that has
// no awaiter would be lost, so each detached task catches everything and hands
// the failure to `onError` (which may be empty) as an ApiException whose
// message is the Russian text to show.
#include "core/api_exception.h"

#include <QCoroTask>
#include <functional>

namespace shop {

using FailureHandler = std::function<void(const ApiException &)>;

inline void runDetached(QCoro::Task<> task, FailureHandler onError = {})
{
    [](QCoro::Task<> inner, FailureHandler report) -> QCoro::Task<> {
        std::optional<ApiException> failure;
        try {
            co_await std::move(inner);
            co_return;
        } catch (const ApiException &e) {
            failure = e;
        } catch (const std::exception &e) {
            failure = ApiException(errorText(e));
        } catch (...) {
            failure = ApiException(QStringLiteral("Что-то пошло не так."));
        }
        if (report)
            report(*failure);
    }(std::move(task), std::move(onError));
}

} // namespace shop
