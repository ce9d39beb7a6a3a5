#pragma once
// Runs a coroutine to completion from a plain test function, with a bound on
// how long it may take.
#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <QTest>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace shop::test {

namespace detail {
template <class T>
struct AwaitState {
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};

// Runs `task` and writes its outcome into `state`. Both live in this frame
// (coroutine parameters are copied into it), so a task that finishes after
// await() gave up on it writes into memory that is still there, not into the
// test function's returned stack frame.
template <class T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::shared_ptr<AwaitState<T>> state)
{
    try {
        state->result = co_await std::move(task);
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    if (state->loop)
        state->loop->quit();
}
} // namespace detail

template <class T>
T await(QCoro::Task<T> task, int timeoutMs = 10000)
{
    auto state = std::make_shared<detail::AwaitState<T>>();
    auto running = detail::runInto(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        state->loop = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        state->loop = nullptr;
    }
    if (!state->done) {
        QTest::qFail("coroutine did not finish in time", __FILE__, __LINE__);
        throw std::runtime_error("coroutine did not finish in time");
    }
    if (state->error)
        std::rethrow_exception(state->error);
    return std::move(*state->result);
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
