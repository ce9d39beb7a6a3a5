#pragma once
#include "async_value.h"
#include "../api_exception.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <functional>

namespace shop {

// How a failed load is retried on its own: exceptions only, `maxRetries` times,
// the delay doubling from `baseMs` up to `capMs`.
struct RetryPolicy {
    int baseMs = 200;
    int capMs = 6400;
    int maxRetries = 10;
    int delayFor(int attempt) const // attempt counts from 0
    {
        qint64 d = qint64(baseMs) << std::min(attempt, 30);
        return int(std::min<qint64>(d, capMs));
    }
};

// The untyped half of a loader, as QML and the tests see it.
class LoaderBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QVariant value READ valueVariant NOTIFY stateChanged)
public:
    explicit LoaderBase(QObject *parent = nullptr) : QObject(parent) {}

    virtual bool isLoading() const = 0;
    virtual bool showsLoading() const = 0;
    // The error form is what a screen draws (also while a retry runs).
    virtual bool showsError() const = 0;
    virtual bool hasError() const = 0;
    virtual bool hasValue() const = 0;
    virtual QString errorText() const = 0;
    virtual QVariant valueVariant() const = 0;

    // Starts the first load if nothing has started it yet.
    Q_INVOKABLE void ensureStarted()
    {
        if (!m_started)
            rerun(false);
    }
    // A reload the shopper asked for (retry, pull-to-refresh): the old content
    // stays until the new result arrives. Does nothing before the first load.
    Q_INVOKABLE void invalidate()
    {
        if (m_started)
            rerun(true);
    }
    // The same, awaitable: completes when the new result (or error) is in.
    QCoro::Task<> refresh()
    {
        QPointer<LoaderBase> self(this);
        const quint64 generation = rerun(true);
        while (self && m_settled < generation)
            co_await qCoro(this, &LoaderBase::settled);
    }
    // Re-runs whenever `signal` of `source` fires, showing the loading form.
    template <class Source, class Signal>
    void dependsOn(const Source *source, Signal signal)
    {
        connect(source, signal, this, &LoaderBase::inputChanged);
    }
    void setRetryPolicy(RetryPolicy policy) { m_retry = policy; }
    bool started() const { return m_started; }
    quint64 generation() const { return m_generation; }

public slots:
    void inputChanged()
    {
        if (m_started)
            rerun(false);
    }

signals:
    void stateChanged();
    void settled();

protected:
    quint64 rerun(bool refreshing)
    {
        m_started = true;
        m_attempt = 0;
        m_retryTimer.reset();
        const quint64 generation = ++m_generation;
        run(generation, refreshing, false);
        return generation;
    }
    // Starts the fetch for `generation`; `silent` runs keep the shown state.
    virtual void run(quint64 generation, bool refreshing, bool silent) = 0;

    void finished(quint64 generation, bool failed)
    {
        m_settled = generation;
        if (failed && m_attempt < m_retry.maxRetries) {
            const int delay = m_retry.delayFor(m_attempt++);
            m_retryTimer = std::make_unique<QTimer>();
            m_retryTimer->setSingleShot(true);
            connect(m_retryTimer.get(), &QTimer::timeout, this, [this, generation] {
                if (generation == m_generation)
                    run(generation, false, true);
            });
            m_retryTimer->start(delay);
        } else if (!failed) {
            m_attempt = 0;
        }
        emit settled();
    }

    bool m_started = false;
    quint64 m_generation = 0;
    quint64 m_settled = 0;
    int m_attempt = 0;
    RetryPolicy m_retry;
    std::unique_ptr<QTimer> m_retryTimer;
};

// An asynchronous value computed by a coroutine. A generation counter drops
// answers that arrive after a newer run started.
template <class T>
class Loader : public LoaderBase {
public:
    using Fetch = std::function<QCoro::Task<T>()>;
    using ToVariant = std::function<QVariant(const T &)>;

    explicit Loader(Fetch fetch, QObject *parent = nullptr, ToVariant toVariant = {})
        : LoaderBase(parent), m_fetch(std::move(fetch)), m_toVariant(std::move(toVariant))
    {
    }

    const AsyncValue<T> &state() const { return m_state; }
    // Starts the load if needed and waits for a value; throws the load's error.
    QCoro::Task<T> future()
    {
        QPointer<LoaderBase> self(this);
        ensureStarted();
        while (self && (m_state.isLoading() || m_settled < m_generation))
            co_await qCoro(static_cast<LoaderBase *>(this), &LoaderBase::settled);
        if (!self)
            throw ApiException(QStringLiteral("Что-то пошло не так."));
        if (const T *v = m_state.value())
            co_return *v;
        throw ApiException(m_state.errorText());
    }

    bool isLoading() const override { return m_state.isLoading(); }
    bool showsLoading() const override { return m_state.showsLoading(); }
    bool showsError() const override { return m_state.shown() == AsyncValue<T>::Status::Error; }
    bool hasError() const override { return m_state.hasError(); }
    bool hasValue() const override { return m_state.hasValue(); }
    QString errorText() const override { return m_state.errorText(); }
    QVariant valueVariant() const override
    {
        const_cast<Loader *>(this)->scheduleStart();
        const auto &v = m_state.valueOrPrevious();
        if (!v)
            return {};
        if (m_toVariant)
            return m_toVariant(*v);
        if constexpr (QMetaTypeId2<T>::Defined)
            return QVariant::fromValue(*v);
        else
            return {};
    }

protected:
    void run(quint64 generation, bool refreshing, bool silent) override
    {
        if (!silent) {
            m_state = AsyncValue<T>::reloading(m_state, refreshing);
            emit stateChanged();
        }
        start(generation);
    }

private:
    // QML reads the value inside bindings; the first load starts on the next turn
    // of the event loop so that no signal fires while a binding is evaluated.
    void scheduleStart()
    {
        if (m_started || m_startScheduled)
            return;
        m_startScheduled = true;
        QTimer::singleShot(0, this, [this] { ensureStarted(); });
    }

    QCoro::Task<> start(quint64 generation)
    {
        QPointer<Loader> self(this);
        std::optional<T> result;
        QString error;
        try {
            result = co_await m_fetch();
        } catch (const std::exception &e) {
            error = shop::errorText(e);
        }
        if (!self || generation != m_generation)
            co_return;
        if (result)
            m_state = AsyncValue<T>::data(std::move(*result));
        else
            m_state = AsyncValue<T>::error(error, m_state.valueOrPrevious());
        emit stateChanged();
        finished(generation, !result.has_value());
    }

    Fetch m_fetch;
    ToVariant m_toVariant;
    AsyncValue<T> m_state = AsyncValue<T>::loading();
    bool m_startScheduled = false;
};

} // namespace shop
