#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

namespace shop {

// Awaits the next emission of `signal` of `sender`, or the sender's end,
// whichever comes first: `co_await signalOrDestroyed(loader, &LoaderBase::settled)`.
//
// QCoro's own signal awaiter connects to the sender alone, so a coroutine
// waiting on a signal of an object that is deleted is never resumed: the
// `if (!self)` check after the await never runs, whoever awaits that coroutine
// hangs, and its frame is never freed. This one also listens to destroyed().
//
// The result holds the signal's arguments as a tuple, or is empty when the
// sender went away (or was already gone) before the waiter resumed, even if
// it emitted the signal first: after an empty result the sender must not be
// touched, after a full one it is still there. The waiting coroutine resumes on a
// later turn of the event loop, as with QCoro's awaiter: never inside the
// emission, never inside the sender's destructor. A waiting frame that is
// itself destroyed first leaves nothing behind that could touch it.
template <class T, class R, class... Args>
class SignalOrDestroyed {
public:
    using Arguments = std::tuple<std::remove_cvref_t<Args>...>;

    SignalOrDestroyed(T *sender, R (T::*signal)(Args...)) : m_sender(sender), m_signal(signal) {}
    // Moved only before the wait begins (GCC moves the awaited temporary).
    SignalOrDestroyed(SignalOrDestroyed &&) = default;
    SignalOrDestroyed &operator=(SignalOrDestroyed &&) = delete;
    ~SignalOrDestroyed()
    {
        if (m_wait)
            m_wait->stop();
    }

    bool await_ready() const noexcept { return m_sender.isNull(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        m_wait = std::make_shared<Wait>();
        m_wait->waiter = waiter;
        m_wait->sender = m_sender.data();
        std::weak_ptr<Wait> wait = m_wait;
        m_wait->onSignal = QObject::connect(m_sender.data(), m_signal, [wait](const Args &...args) {
            if (auto w = wait.lock())
                w->settle(Arguments(args...));
        });
        m_wait->onDestroyed = QObject::connect(m_sender.data(), &QObject::destroyed, [wait] {
            if (auto w = wait.lock())
                w->settle(std::nullopt);
        });
    }
    std::optional<Arguments> await_resume() { return m_wait ? std::move(m_wait->result) : std::nullopt; }

private:
    struct Wait : std::enable_shared_from_this<Wait> {
        std::coroutine_handle<> waiter;
        QPointer<QObject> sender;
        std::optional<Arguments> result;
        QMetaObject::Connection onSignal;
        QMetaObject::Connection onDestroyed;
        bool settled = false;
        bool abandoned = false;

        void stop()
        {
            abandoned = true;
            QObject::disconnect(onSignal);
            QObject::disconnect(onDestroyed);
        }
        void settle(std::optional<Arguments> value)
        {
            if (settled)
                return;
            settled = true;
            result = std::move(value);
            QObject::disconnect(onSignal);
            QObject::disconnect(onDestroyed);
            // The shared state keeps itself alive until the resumption runs;
            // a frame destroyed meanwhile has marked it abandoned.
            QTimer::singleShot(0, [self = this->shared_from_this()] {
                if (self->abandoned)
                    return;
                if (!self->sender)
                    self->result.reset();
                self->waiter.resume();
            });
        }
    };

    QPointer<T> m_sender;
    R (T::*m_signal)(Args...);
    std::shared_ptr<Wait> m_wait;
};

template <class Sender, class T, class R, class... Args>
    requires std::is_base_of_v<T, Sender>
SignalOrDestroyed<T, R, Args...> signalOrDestroyed(Sender *sender, R (T::*signal)(Args...))
{
    return SignalOrDestroyed<T, R, Args...>(static_cast<T *>(sender), signal);
}

} // namespace shop
