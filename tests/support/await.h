/*
 * Spins a local event loop until a QCoro task has finished, then hands its value or its exception
 * back to the caller. The void overload goes the same way through a task that yields a dummy int.
 */
#pragma once
// Runs a coroutine to completion from a plain test function, with a bound on
// how long it may take.
#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <QTest>
#include <exception>
#include <optional>

namespace shop::test {

template <class T>
T await(QCoro::Task<T> task, int timeoutMs = 10000)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto started = runner();
    // A task that never suspends has finished by now, and its quit() came before exec(), where it
    // has no effect; entering the loop would then wait out the whole timeout.
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // qFail() records the failure but does not leave the function; the throw below does.
    if (!done)
        QTest::qFail("coroutine did not finish in time", __FILE__, __LINE__);
    if (error)
        std::rethrow_exception(error);
    if (!result)
        throw std::runtime_error("coroutine did not finish in time");
    return std::move(*result);
}

inline void await(QCoro::Task<> task, int timeoutMs = 10000)
{
    auto wrapped = [](QCoro::Task<> t) -> QCoro::Task<int> {
        co_await std::move(t);
        co_return 0;
    };
    await(wrapped(std::move(task)), timeoutMs);
}

} // namespace shop::test
