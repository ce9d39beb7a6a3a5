#pragma once
#include <QString>
#include <optional>

namespace shop {

// Loading, data or error. A reload keeps the previous value; `refreshing` tells a
// reload the shopper asked for (the old content stays on screen) from one caused
// by a changed input (the loading form shows again).
template <class T>
class AsyncValue {
public:
    enum class Status { Loading, Data, Error };

    static AsyncValue loading(std::optional<T> previous = std::nullopt, bool refreshing = false)
    {
        return AsyncValue(Status::Loading, std::move(previous), {}, refreshing);
    }
    // The next run after `current`: a refresh keeps what `current` shows (its
    // value, or its error) on screen; a run caused by an input shows loading.
    static AsyncValue reloading(const AsyncValue &current, bool refreshing)
    {
        AsyncValue next(Status::Loading, current.m_value, refreshing ? current.m_error : QString(), refreshing);
        next.m_shown = refreshing ? current.shown() : Status::Loading;
        return next;
    }
    static AsyncValue data(T value) { return AsyncValue(Status::Data, std::move(value), {}, false); }
    static AsyncValue error(QString message, std::optional<T> previous = std::nullopt)
    {
        return AsyncValue(Status::Error, std::move(previous), std::move(message), false);
    }

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::Loading; }
    bool hasError() const { return m_status == Status::Error; }
    bool hasValue() const { return m_value.has_value(); }
    // The current value, or the previous one while loading or after an error.
    const std::optional<T> &valueOrPrevious() const { return m_value; }
    // The value only when the status is Data.
    const T *value() const { return m_status == Status::Data && m_value ? &*m_value : nullptr; }
    const QString &errorText() const { return m_error; }
    bool isRefreshing() const { return m_refreshing; }
    // True when a screen should show its loading form: loading without an
    // explicit refresh, or the first load.
    bool showsLoading() const { return shown() == Status::Loading; }
    // What a screen draws: the loading form, the value, or the error. While a
    // refresh runs it is what was drawn before it started.
    Status shown() const { return m_status == Status::Loading ? m_shown : m_status; }

private:
    AsyncValue(Status s, std::optional<T> v, QString e, bool r)
        : m_status(s), m_value(std::move(v)), m_error(std::move(e)), m_refreshing(r)
    {
        m_shown = (s == Status::Loading && r && m_value) ? Status::Data : s;
    }
    Status m_status;
    std::optional<T> m_value;
    QString m_error;
    bool m_refreshing;
    Status m_shown = Status::Loading;
};

} // namespace shop
