#pragma once
#include "async_value.h"
#include "last_seen.h"
#include "signal_or_destroyed.h"
#include "../api_exception.h"

#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <utility>

namespace shop {

// The loaders' runs: what started one and how it ended. Off unless
// QT_LOGGING_RULES="shop.state.debug=true". A loader is named by its
// objectName (set where it is made), else by its address.
Q_DECLARE_LOGGING_CATEGORY(lcState)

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
    // A fetch is under way (the first load, a reload, or a retry on its own):
    // a retry button shows that it is working instead of starting another.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // The shop could not be reached and the value shown is the last one seen
    // (from this run, or from the disk), sent by the shop at `lastSeenAt`.
    Q_PROPERTY(bool offline READ isOffline NOTIFY stateChanged)
    Q_PROPERTY(QDateTime lastSeenAt READ lastSeenAt NOTIFY stateChanged)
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

    // Starts the first load if nothing has started it yet, or the reload of a
    // loader whose inputs changed while nobody watched it.
    Q_INVOKABLE void ensureStarted()
    {
        if (!m_started)
            rerun(false, "first load");
        else if (m_stale)
            rerunStale();
    }
    // A reload the shopper asked for (retry, pull-to-refresh): the old content
    // stays until the new result arrives. A fetch already under way is joined,
    // not restarted: pressing "Повторить" again while a slow answer is on its
    // way must not throw that answer away. Does nothing before the first
    // load; a loader nobody watches only notes that its value is out of date.
    Q_INVOKABLE void invalidate()
    {
        if (!m_started)
            return;
        if (m_fetching)
            trace("joins the fetch under way");
        else if (isWatched())
            rerun(true, "refresh");
        else
            markStale(false);
    }
    // The server's data changed under a fetch that may already have read it
    // (a write of ours succeeded): that fetch is dropped and a new one starts,
    // the old content staying meanwhile. Without a fetch under way, the same
    // as invalidate().
    void supersede()
    {
        if (!m_started)
            return;
        if (m_fetching || isWatched())
            rerun(true, "superseded by a change");
        else
            markStale(false);
    }
    // The same as invalidate(), awaitable: completes when the result (or the
    // error) of the fetch under way, or of a new one, is in; at once when the
    // loader goes away meanwhile.
    QCoro::Task<> refresh()
    {
        QPointer<LoaderBase> self(this);
        if (!m_fetching)
            rerun(true, "refresh");
        else
            trace("joins the fetch under way");
        while (self && m_fetching) {
            if (!co_await signalOrDestroyed(this, &LoaderBase::settled))
                co_return;
        }
    }
    // Re-runs whenever `signal` of `source` fires, showing the loading form
    // without the old value (it belonged to other inputs). Nobody watching:
    // the run waits for the next read.
    template <class Source, class Signal>
    void dependsOn(const Source *source, Signal signal)
    {
        connect(source, signal, this, &LoaderBase::inputChanged);
    }
    // Marks the value out of date whenever `signal` of `source` fires, watched
    // or not: it is fetched again at the next read or the next watcher (the
    // next visit of a screen), never under the eyes of the one watching now.
    template <class Source, class Signal>
    void refetchOnNextVisitAfter(const Source *source, Signal signal)
    {
        connect(source, signal, this, [this] {
            if (m_started)
                markStale(false);
        });
    }
    void setRetryPolicy(RetryPolicy policy) { m_retry = policy; }
    bool started() const { return m_started; }
    bool isStale() const { return m_stale; }
    // A fetch, or the wait for its retry, is under way.
    bool isRunning() const { return m_fetching || (m_retryTimer && m_retryTimer->isActive()); }
    bool isBusy() const { return m_fetching; }
    bool isOffline() const { return m_offline; }
    QDateTime lastSeenAt() const { return m_offline ? m_valueAt : QDateTime(); }
    quint64 generation() const { return m_generation; }
    // Whether anyone (a screen's binding, a view-model) listens to the state.
    bool isWatched() const { return isSignalConnected(QMetaMethod::fromSignal(&LoaderBase::stateChanged)); }

public slots:
    void inputChanged()
    {
        if (!m_started)
            return;
        // A fetch under way was asked for by someone: it starts over at once
        // with the new inputs, watched or not.
        if (isWatched() || isRunning()) {
            restartForNewInputs();
        } else {
            markStale(true);
        }
    }

signals:
    void stateChanged();
    void settled();
    void busyChanged();

protected:
    quint64 rerun(bool refreshing, const char *why)
    {
        m_started = true;
        m_stale = false;
        m_attempt = 0;
        m_retryTimer.reset();
        const quint64 generation = ++m_generation;
        startRun(generation, refreshing, false, why);
        return generation;
    }
    // Starts the fetch for `generation`; `silent` runs keep the shown state.
    virtual void run(quint64 generation, bool refreshing, bool silent) = 0;
    // Drops the value and shows the loading form, without fetching.
    virtual void forgetValue() = 0;
    // Runs again at once, forgetting the value of the old inputs.
    void restartForNewInputs()
    {
        m_dropValue = true;
        rerun(false, "inputs changed");
    }
    // Whether this run must forget the value it had (its inputs changed);
    // asking clears the request.
    bool takeDropValue() { return std::exchange(m_dropValue, false); }

    // A new watcher of an out-of-date loader gets a fresh run, started on the
    // next turn of the event loop so that no signal fires inside the connect.
    void connectNotify(const QMetaMethod &signal) override
    {
        if (m_stale && signal == QMetaMethod::fromSignal(&LoaderBase::stateChanged))
            QTimer::singleShot(0, this, [this] {
                if (m_stale)
                    rerunStale();
            });
    }

    void finished(quint64 generation, bool failed)
    {
        m_settled = generation;
        setFetching(false);
        if (failed && m_attempt < m_retry.maxRetries) {
            const int delay = m_retry.delayFor(m_attempt++);
            trace(QStringLiteral("failed after %1 ms; retry %2 in %3 ms").arg(m_clock.elapsed()).arg(m_attempt).arg(delay));
            m_retryTimer = std::make_unique<QTimer>();
            m_retryTimer->setSingleShot(true);
            connect(m_retryTimer.get(), &QTimer::timeout, this, [this, generation] {
                if (generation == m_generation)
                    startRun(generation, false, true, "retry on its own");
            });
            m_retryTimer->start(delay);
        } else {
            trace(QStringLiteral("%1 after %2 ms").arg(failed ? "failed for good" : "loaded").arg(m_clock.elapsed()));
            m_attempt = 0;
        }
        emit settled();
    }
    void trace(const QString &what) const
    {
        qCDebug(lcState).noquote().nospace()
            << (objectName().isEmpty() ? QStringLiteral("loader@%1").arg(quintptr(this), 0, 16) : objectName()) << ": " << what;
    }

    bool m_started = false;
    bool m_fetching = false;
    quint64 m_generation = 0;
    quint64 m_settled = 0;
    int m_attempt = 0;
    bool m_offline = false;
    QDateTime m_valueAt; // when the shop sent the value kept
    RetryPolicy m_retry;
    std::unique_ptr<QTimer> m_retryTimer;

private:
    void markStale(bool dropValue)
    {
        m_stale = true;
        m_staleDrops = m_staleDrops || dropValue;
        // A retry of the old inputs is pointless now.
        m_retryTimer.reset();
        // A value of other inputs (another shopper's) is not kept in memory
        // until the next read: a first reader would see it for a moment.
        if (dropValue)
            forgetValue();
    }
    void rerunStale()
    {
        const bool drop = std::exchange(m_staleDrops, false);
        m_dropValue = drop;
        // A value out of date after a change of inputs shows loading; one
        // marked by an invalidation keeps its content while it reloads.
        rerun(!drop, "read again after going out of date");
    }
    void startRun(quint64 generation, bool refreshing, bool silent, const char *why)
    {
        trace(QStringLiteral("fetch %1 (%2)").arg(generation).arg(QLatin1String(why)));
        m_clock.start();
        // Before the run: a fetch may complete inside it.
        setFetching(true);
        run(generation, refreshing, silent);
    }
    void setFetching(bool fetching)
    {
        if (std::exchange(m_fetching, fetching) != fetching)
            emit busyChanged();
    }

    bool m_stale = false;
    bool m_staleDrops = false;
    bool m_dropValue = false;
    QElapsedTimer m_clock;
};

// An asynchronous value computed by a coroutine. A generation counter drops
// answers that arrive after a newer run started.
template <class T>
class Loader : public LoaderBase {
public:
    using Fetch = std::function<QCoro::Task<T>()>;
    using ToVariant = std::function<QVariant(const T &)>;
    // Runs once, with the first value this loader ever receives, before it is
    // published (later reloads of the same inputs do not run it).
    using FirstValue = std::function<void(const T &)>;
    // The answer last seen on disk for this loader's request: `read` gives the
    // stored value, `digest` the digest of what is stored now (after a fetch,
    // that of the new answer).
    struct Stored {
        std::function<std::optional<LastSeen<T>>()> read;
        std::function<QByteArray()> digest;
    };

    explicit Loader(Fetch fetch, QObject *parent = nullptr, ToVariant toVariant = {})
        : LoaderBase(parent), m_fetch(std::move(fetch)), m_toVariant(std::move(toVariant))
    {
    }

    const AsyncValue<T> &state() const { return m_state; }
    void setOnFirstValue(FirstValue onFirst) { m_onFirstValue = std::move(onFirst); }
    // Backs the loader with the disk: a run without a value shows the stored
    // one at once and fetches behind it (the stored value stays if the answer
    // is the same), and while the shop cannot be reached the value kept stays
    // shown, marked offline, instead of the error form.
    void setStored(Stored stored) { m_stored = std::move(stored); }
    // Starts the load if needed and waits for a value; throws the load's error.
    QCoro::Task<T> future()
    {
        QPointer<LoaderBase> self(this);
        ensureStarted();
        while (self && (m_state.isLoading() || m_settled < m_generation)) {
            if (!co_await signalOrDestroyed(this, &LoaderBase::settled))
                break;
        }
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
    void forgetValue() override
    {
        m_state = AsyncValue<T>::loading();
        emit stateChanged();
    }
    void run(quint64 generation, bool refreshing, bool silent) override
    {
        // A run for new inputs (another shopper) shows nothing of the old
        // ones, the stored answer included, until its own answer is in.
        const bool newInputs = takeDropValue();
        if (newInputs) {
            m_state = AsyncValue<T>::loading();
            m_offline = false;
        }
        if (!silent) {
            if (!newInputs && !m_state.hasValue() && showStored()) {
                // The stored value is drawn at once; the fetch revalidates it.
            } else {
                m_state = AsyncValue<T>::reloading(m_state, refreshing);
            }
            emit stateChanged();
        }
        start(generation);
    }

private:
    bool showStored()
    {
        if (!m_stored.read)
            return false;
        std::optional<LastSeen<T>> seen = m_stored.read();
        if (!seen)
            return false;
        if (m_onFirstValue && !std::exchange(m_hadValue, true))
            m_onFirstValue(seen->value);
        m_valueAt = seen->savedAt;
        m_shownDigest = seen->digest;
        m_state = AsyncValue<T>::loading(std::move(seen->value), true);
        return true;
    }
    static bool unreachable(const std::exception &e)
    {
        const auto *api = dynamic_cast<const ApiException *>(&e);
        return api && !api->statusCode() && !api->outcomeUnknown();
    }
    void settle(std::optional<T> result, const QString &error, bool noAnswer)
    {
        m_offline = false;
        if (result) {
            const QByteArray digest = m_stored.digest ? m_stored.digest() : QByteArray();
            // The same answer as the one shown: the shown value stays.
            const bool same = !digest.isEmpty() && digest == m_shownDigest && m_state.valueOrPrevious();
            m_state = AsyncValue<T>::data(same ? *m_state.valueOrPrevious() : std::move(*result));
            m_shownDigest = digest;
            m_valueAt = QDateTime::currentDateTime();
        } else if (noAnswer && m_stored.read && m_state.valueOrPrevious()) {
            m_offline = true;
            m_state = AsyncValue<T>::data(*m_state.valueOrPrevious());
        } else {
            m_state = AsyncValue<T>::error(error, m_state.valueOrPrevious());
        }
    }

    // QML reads the value inside bindings; the first load starts on the next turn
    // of the event loop so that no signal fires while a binding is evaluated.
    void scheduleStart()
    {
        if ((m_started && !isStale()) || m_startScheduled)
            return;
        m_startScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_startScheduled = false;
            ensureStarted();
        });
    }

    QCoro::Task<> start(quint64 generation)
    {
        QPointer<Loader> self(this);
        std::optional<T> result;
        QString error;
        bool noAnswer = false;
        try {
            result = co_await m_fetch();
        } catch (const std::exception &e) {
            error = shop::errorText(e);
            noAnswer = unreachable(e);
        }
        if (!self || generation != m_generation)
            co_return;
        if (result && m_onFirstValue && !std::exchange(m_hadValue, true))
            m_onFirstValue(*result);
        settle(std::move(result), error, noAnswer);
        emit stateChanged();
        finished(generation, !result.has_value());
    }

    Fetch m_fetch;
    ToVariant m_toVariant;
    FirstValue m_onFirstValue;
    Stored m_stored;
    QByteArray m_shownDigest;
    AsyncValue<T> m_state = AsyncValue<T>::loading();
    bool m_startScheduled = false;
    bool m_hadValue = false;
};

} // namespace shop
