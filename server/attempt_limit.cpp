/*
 * Token buckets keyed by address text and refilled on demand: a limited call works out from the
 * elapsed time what has come back since the bucket was stored, then takes one attempt.
 */
#include "attempt_limit.h"

#include <algorithm>

namespace demo {

AttemptLimit::AttemptLimit(int perMinute) : m_perMinute(perMinute) { m_clock.start(); }

bool AttemptLimit::allow(const QHostAddress &from)
{
    if (m_perMinute <= 0)
        return true;
    const qint64 now = m_clock.elapsed();
    const double perMs = m_perMinute / 60000.0;
    const auto refilled = [&](const Bucket &b) { return std::min<double>(m_perMinute, b.left + (now - b.atMs) * perMs); };
    // Full buckets say nothing: they go, so that many addresses cannot grow the table.
    if (m_buckets.size() > 4096)
        m_buckets.removeIf([&](const auto &entry) { return refilled(entry.value()) >= m_perMinute; });

    const QString key = from.toString();
    auto it = m_buckets.find(key);
    const double left = it == m_buckets.end() ? m_perMinute : refilled(*it);
    if (left < 1) {
        // The fraction is stored with the new time, so a refused try costs nothing: at 6 a minute,
        // 0.4 left grows to a whole attempt 6 s later.
        m_buckets.insert(key, {left, now});
        return false;
    }
    m_buckets.insert(key, {left - 1, now});
    return true;
}

} // namespace demo
